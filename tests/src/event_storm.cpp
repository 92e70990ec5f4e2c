// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "event_storm.h"

#include "random.h"
#include "test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <array>

namespace {

// WindowManager brings the window back to this size, and draws odd sizes freely only while the
// window has it.
const QSize DesignedSize(372, 366);

// Thrown by a check that fails, caught where the storm reports it.
struct Failure {
    // Becomes the first line of the report that Run returns.
    QString What;
};

struct KeyStroke {
    // An int and not a Qt::Key, as some entries are plain character codes such as 0x0416.
    int Key;
    const char16_t* Text;
};

// Keys a child finds on a keyboard, Enter and Escape apart.
constexpr std::array OtherKeys {
    KeyStroke { Qt::Key_A, u"a" },
    KeyStroke { Qt::Key_Z, u"z" },
    KeyStroke { Qt::Key_V, u"v" },
    KeyStroke { Qt::Key_X, u"x" },
    KeyStroke { 0x0416, u"ж" },
    KeyStroke { 0x042F, u"я" },
    KeyStroke { Qt::Key_1, u"1" },
    KeyStroke { Qt::Key_Space, u" " },
    KeyStroke { Qt::Key_Comma, u"," },
    KeyStroke { Qt::Key_Minus, u"-" },
    KeyStroke { Qt::Key_Tab, u"\t" },
    KeyStroke { Qt::Key_Backtab, u"" },
    KeyStroke { Qt::Key_Backspace, u"\b" },
    KeyStroke { Qt::Key_Delete, u"\x7f" },
    KeyStroke { Qt::Key_Insert, u"" },
    KeyStroke { Qt::Key_Left, u"" },
    KeyStroke { Qt::Key_Right, u"" },
    KeyStroke { Qt::Key_Up, u"" },
    KeyStroke { Qt::Key_Down, u"" },
    KeyStroke { Qt::Key_Home, u"" },
    KeyStroke { Qt::Key_End, u"" },
    KeyStroke { Qt::Key_PageDown, u"" },
    KeyStroke { Qt::Key_F1, u"" },
    KeyStroke { Qt::Key_F4, u"" },
    KeyStroke { Qt::Key_F10, u"" },
    KeyStroke { Qt::Key_Menu, u"" },
    KeyStroke { Qt::Key_Shift, u"" },
    KeyStroke { Qt::Key_Control, u"" },
    KeyStroke { Qt::Key_Alt, u"" },
    KeyStroke { Qt::Key_Meta, u"" },
    KeyStroke { Qt::Key_CapsLock, u"" },
    KeyStroke { Qt::Key_unknown, u"é" },
    // What a layout with dead keys or a compose key sends once no input
    // method composes: the keys themselves, with no text.
    KeyStroke { Qt::Key_Dead_Acute, u"" },
    KeyStroke { Qt::Key_Dead_Diaeresis, u"" },
    KeyStroke { Qt::Key_Dead_Circumflex, u"" },
    KeyStroke { Qt::Key_Multi_key, u"" },
};

// What an input method sends while composing: half-typed text, or text it
// commits, perhaps replacing what is before the caret.
struct Composition {
    const char16_t* Preedit;
    const char16_t* Commit;
    // Counted from the caret, so -1 with a length of 1 replaces the one character before it.
    int ReplaceFrom;
    int ReplaceLength;
};
constexpr std::array Compositions {
    Composition { u"´", u"", 0, 0 },     Composition { u"", u"é", 0, 0 }, Composition { u"にほ", u"", 0, 0 },
    Composition { u"", u"日本", -1, 1 }, Composition { u"", u"", 0, 0 },
};

// An entry that is repeated is likelier to be picked: six of the ten are no modifier at all, and
// Shift, Ctrl, Alt and Meta have one each.
constexpr std::array Modifiers {
    Qt::NoModifier, Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,  Qt::NoModifier,
    Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier,
};

// Whether a key that reaches an edit box can change its text: printable
// text, the deleting keys, and the shortcuts that paste, cut or undo.
bool MayEdit(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text)
{
    // Backspace, Delete and Tab carry control characters as their text, which are not printable;
    // hence the check by key below.
    if (!Text.isEmpty() && Text.at(0).isPrint())
        return true;
    if (Key == Qt::Key_Backspace || Key == Qt::Key_Delete || Key == Qt::Key_Insert)
        return true;
    // Wider than the shortcuts that do edit: Ctrl+A counts too, though it only selects. Shift is
    // left out, as a shifted character is caught by its text.
    return Modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

QString ButtonName(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton:
        return QStringLiteral("left");
    case Qt::RightButton:
        return QStringLiteral("right");
    default:
        return QStringLiteral("middle");
    }
}

QString ReceiverName(StormUser::Receiver To)
{
    // Without a default label the compiler can warn when a receiver is added and not named here.
    switch (To) {
    case StormUser::Receiver::Form:
        return QStringLiteral("window");
    case StormUser::Receiver::Menu:
        return QStringLiteral("menu");
    case StormUser::Receiver::Elsewhere:
        break;
    }
    return QStringLiteral("another program");
}

} // namespace

// All the draws, the user's included, start from this one Seed, so a storm can be replayed from
// it.
EventStorm::EventStorm(std::uint32_t Seed)
    : m_random(Seed)
    , m_user(m_random)
{
    // What a child might have copied: a word, a line, line breaks, and
    // long runs of mixed scripts, of characters outside the basic plane,
    // of right-to-left text and of combining accents.
    QString Mixed;
    // Seven in ten characters are Cyrillic, U+0410 to U+044F, and the rest printable ASCII, from
    // the space (0x20) to 0x20 + 94 = 0x7E.
    for (int i = 0; i < 100000; ++i)
        Mixed += QChar(Chance(70) ? u'А' + Between(0, 63) : u' ' + Between(0, 94));
    m_shortPastes << QStringLiteral("кот") << Mixed.left(300) << QStringLiteral("одна строка\nдругая\tстрока");
    // In UTF-16 units these are 40000, 100000, 40000 (each emoji takes two), 18000 and 40000 long.
    m_longPastes << Mixed.left(40000) << Mixed << QStringLiteral("😀").repeated(20000)
                 << QStringLiteral("مرحبا ").repeated(3000) << QStringLiteral("е\u0301").repeated(20000);
}

// Sends random events until at least Events of them are counted, and returns an empty string if
// every check held. Each event takes one path: the storm draws it, m_user carries it out and says
// who received it, m_board is told what that should change, and Checked compares the board with
// the real window. A Step can count many events, so the total may overshoot.
QString EventStorm::Run(qint64 Events)
{
    QString Report;
    try {
        // Inside the try, since a new window is checked as well and can fail before the first
        // event.
        OpenWindow();
        while (m_events < Events)
            Step();
    } catch (const Failure& Failed) {
        Report = QStringLiteral("%1\nafter %2 events in window %3; the last ones:\n%4")
                     .arg(Failed.What)
                     .arg(m_events)
                     .arg(m_windows)
                     .arg(m_log.join(u'\n'));
    }
    // Reached after a failure as well as after a full run, so the window does not outlive the
    // storm.
    m_user.LetGo();
    TestWindow::Destroy();
    return Report;
}

QString EventStorm::Tally() const
{
    return QStringLiteral("%1 windows, %2 menus; ").arg(m_windows).arg(m_user.Menus()) + m_board.Tally();
}

void EventStorm::Step()
{
    // Out of 100 steps on average 40 are drags, 10 wanderings, 8 clicks, 6 lone buttons, 16
    // typing, 10 context menus and 10 the window manager's doings.
    const int Roll = Between(0, 99);
    if (Roll < 40)
        Drag();
    else if (Roll < 50)
        Wander();
    else if (Roll < 58)
        Click();
    else if (Roll < 64)
        LoneButton();
    else if (Roll < 80)
        Typing();
    else if (Roll < 90)
        ContextMenu();
    else
        WindowManager();
}

// From a tile, the spare tile or anywhere else to anywhere, with the
// mishaps of a child in between.
void EventStorm::Drag()
{
    // Ten of the 17 entries are tiles and three the spare tile, so most drags start on something
    // with a letter; the others try presses that should start nothing or something else.
    static constexpr std::array Sources { Kind::Tile,      Kind::Tile,     Kind::Tile,      Kind::Tile,
                                          Kind::Tile,      Kind::Tile,     Kind::Tile,      Kind::Tile,
                                          Kind::Tile,      Kind::Tile,     Kind::SpareTile, Kind::SpareTile,
                                          Kind::SpareTile, Kind::WordLine, Kind::Strip,     Kind::Background,
                                          Kind::Outside };
    // The word line and the strip have four of the 12 entries each, the other places one each.
    static constexpr std::array Targets { Kind::WordLine, Kind::WordLine,  Kind::WordLine,   Kind::WordLine,
                                          Kind::Strip,    Kind::Strip,     Kind::Strip,      Kind::Strip,
                                          Kind::Tile,     Kind::SpareTile, Kind::Background, Kind::Outside };
    // An earlier step may have left the left button down, and Press ignores a button that is held.
    // If the button is up, this does nothing.
    Release(Qt::LeftButton, Anywhere());
    Press(Qt::LeftButton, PointOn(Pick(Sources)));
    for (int Moves = Between(0, 8); Moves > 0; --Moves) {
        Move(Chance(50) ? Anywhere() : PointOn(Pick(Targets)));
        if (Chance(12))
            Mishap();
    }
    const QPoint To = PointOn(Pick(Targets));
    Move(To);
    // One drag in twenty ends with the button still held, so later steps run in the middle of it.
    if (Chance(5))
        return;
    if (Chance(20)) {
        // The other button drops, then the left one comes up.
        Press(Qt::RightButton, To);
        // Release counts a right button that comes up during a drag as the drop, so the left
        // release that follows finds the drag already over.
        Release(Qt::RightButton, To);
    }
    Release(Qt::LeftButton, To);
}

void EventStorm::Mishap()
{
    // Eleven equally likely mishaps, with Escape holding two of them; 9 is the one that falls to
    // the default.
    switch (Between(0, 10)) {
    case 0:
    case 1:
        // Cancels a drag that is on. If the press started none and the window gets the key, Escape
        // closes it instead, and Key then opens a new one before the drag's moves go on.
        Key(Qt::Key_Escape, {}, QStringLiteral("\x1b"));
        break;
    case 10:
        Wheel(Anywhere());
        break;
    case 2:
        AnyKey(false);
        break;
    case 3:
        Key(Qt::Key_Return, {}, QStringLiteral("\r"));
        break;
    case 4:
        FocusElsewhere();
        break;
    case 5:
        WindowManager();
        break;
    case 6:
        Minimise();
        break;
    case 7:
        Press(Qt::RightButton, Anywhere());
        Release(Qt::RightButton, Anywhere());
        break;
    case 8:
        Press(Qt::MiddleButton, Anywhere());
        Release(Qt::MiddleButton, Anywhere());
        break;
    default:
        AnyKey(true);
        break;
    }
}

void EventStorm::Wander()
{
    for (int Moves = Between(1, 6); Moves > 0; --Moves) {
        if (Chance(15))
            Wheel(Anywhere());
        else
            Move(Anywhere());
    }
}

// A click or a double click of any button anywhere.
void EventStorm::Click()
{
    // Left, right and middle are weighted 3 : 2 : 1.
    static constexpr std::array Buttons { Qt::LeftButton,  Qt::LeftButton,  Qt::LeftButton,
                                          Qt::RightButton, Qt::RightButton, Qt::MiddleButton };
    const Qt::MouseButton Button = Pick(Buttons);
    const QPoint Point = Anywhere();
    for (int Clicks = Chance(20) ? 2 : 1; Clicks > 0; --Clicks) {
        Press(Button, Point);
        // One release in five may slip by up to 3 pixels each way from where the button went down.
        // The second click of a pair is pressed at the same Point, and Delay decides whether it is
        // quick enough to be a double click.
        Release(Button, Chance(80) ? Point : Point + QPoint(Between(-3, 3), Between(-3, 3)));
    }
}

void EventStorm::LoneButton()
{
    static constexpr std::array Buttons { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton };
    const Qt::MouseButton Button = Pick(Buttons);
    // Half a click: a held button comes up and a free one goes down, to stay so until a later step
    // lifts it.
    if (m_user.Buttons() & Button)
        Release(Button, Anywhere());
    else
        Press(Button, Anywhere());
}

void EventStorm::Typing()
{
    // Of 100 rolls 12 are Enter, 1 is Escape, 10 a held key, 5 a compose sequence, 10 an input
    // method and 62 a single key. Escape is rare because outside a drag it costs the window.
    const int Roll = Between(0, 99);
    if (Roll < 12) {
        static constexpr std::array Enters { Qt::Key_Return, Qt::Key_Enter };
        const int Enter = Pick(Enters);
        const Qt::KeyboardModifiers Modifier = Pick(Modifiers);
        // Qt marks the Enter of the keypad with KeypadModifier, so it is added to whatever
        // modifier was drawn.
        Key(Enter, Enter == Qt::Key_Enter ? Modifier | Qt::KeypadModifier : Modifier, QStringLiteral("\r"), Chance(20));
        if (Chance(20))
            KeyUp(Enter);
    } else if (Roll < 13) {
        Key(Qt::Key_Escape, Chance(20) ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\x1b"));
    } else if (Roll < 23) {
        // A key held down.
        for (int Repeats = Between(2, 8); Repeats > 0; --Repeats)
            AnyKey(true);
    } else if (Roll < 28) {
        // A compose-key sequence.
        Key(Qt::Key_Multi_key, {}, QString());
        AnyKey(false);
        AnyKey(false);
    } else if (Roll < 38) {
        for (int Steps = Between(1, 3); Steps > 0; --Steps)
            InputMethod();
    } else {
        AnyKey(false);
    }
}

// A right click on the word line or the spare tile, perhaps with long
// text on the clipboard, and what the child does with the menu.
void EventStorm::ContextMenu()
{
    // Long text makes every later repaint of its box slow, so it comes
    // less often than short.
    const QStringList& Pastes = Chance(35) ? m_longPastes : m_shortPastes;
    // Half the time the clipboard keeps what it had, so long text is newly put there in about 0.5
    // x 0.35, or 17 to 18, of 100 context menus.
    if (Chance(50))
        QGuiApplication::clipboard()->setText(Pick(Pastes));
    const QPoint On = PointOn(Chance(50) ? Kind::WordLine : Kind::SpareTile);
    Press(Qt::RightButton, On);
    Release(Qt::RightButton, On);
    // Platforms differ in whether the press or the release opens the menu, so both are sent before
    // looking. There may be none: the point can lie just off the box, or the right button may have
    // been held already.
    if (m_user.Menu())
        UseMenu();
}

void EventStorm::UseMenu()
{
    // The caller has made sure that there is an open menu.
    QMenu* Menu = m_user.Menu();
    QList<QAction*> Items;
    for (QAction* Action : Menu->actions()) {
        if (!Action->isSeparator())
            Items << Action;
    }
    const int Roll = Between(0, 99);
    if (Roll < 60) {
        // Paste, most of the time, or another item.
        QAction* Item = Pick(Items);
        for (QAction* Action : Items) {
            // Matched by its start, as the text goes on with the shortcut after a tab. Without
            // such an item the random pick stands.
            if (Action->text().startsWith(QStringLiteral("&Paste")) && Chance(70))
                Item = Action;
        }
        // The menu is a window of its own, while Move and Press take points of the form's window,
        // so the item's centre is converted by way of the screen.
        const QPoint On = Form1->window()->mapFromGlobal(Menu->mapToGlobal(Menu->actionGeometry(Item).center()));
        Move(On);
        Press(Qt::LeftButton, On);
        Release(Qt::LeftButton, On);
    } else if (Roll < 75) {
        Key(Qt::Key_Escape, {}, QStringLiteral("\x1b"));
    } else if (Roll < 90) {
        for (int Downs = Between(0, 9); Downs > 0; --Downs)
            Key(Qt::Key_Down, {}, QString());
        Key(Qt::Key_Return, {}, QStringLiteral("\r"));
    } else {
        const QPoint Outside = Anywhere();
        Press(Qt::LeftButton, Outside);
        Release(Qt::LeftButton, Outside);
    }
}

void EventStorm::WindowManager()
{
    // Of 100 rolls 65 resize, 17 take the focus away, 17 minimise and 1 closes the window.
    const int Roll = Between(0, 99);
    if (Roll < 65) {
        // Down to a few pixels or to anything, and mostly soon back to the
        // designed size.
        if (Form1->window()->size() != DesignedSize && Chance(60)) {
            Resize(DesignedSize);
            return;
        }
        // Half of the sizes are at most 40 pixels each way, too small to show the whole layout.
        Resize(Chance(50) ? QSize(Between(1, 40), Between(1, 40)) : QSize(Between(40, 800), Between(40, 600)));
        if (Chance(70)) {
            // The clicks and moves come while the window has the odd size. In the other 30 of 100
            // cases it keeps that size until a later roll restores it.
            Click();
            Wander();
            Resize(DesignedSize);
        }
    } else if (Roll < 82) {
        FocusElsewhere();
    } else if (Roll < 99) {
        Minimise();
    } else {
        CloseWindow();
    }
}

void EventStorm::Press(Qt::MouseButton Button, QPoint Point)
{
    // A button that is down cannot go down again; nothing is sent, logged or counted.
    if (m_user.Buttons() & Button)
        return;
    // The pointer gets there first.
    if (m_user.MovesTo(Point))
        Move(Point);
    // The drag and the place are read before the event is sent, because handling it may start a
    // drag or move and hide what lies under the point.
    const bool Dragging = m_board.Dragging();
    const StormBoard::Place Where = m_board.PlaceAt(Point);
    const Receiver To = m_user.Press(Button, Point, Delay());
    // The board hears only of a left press that reached the form with no drag on; any other press
    // is expected to change nothing by itself.
    if (To == Receiver::Form && !Dragging && Button == Qt::LeftButton)
        m_board.Pressed(Where);
    // Comes last, when the board knows of the press; checked earlier, a rightly started drag would
    // look like a mismatch.
    Checked(
        QStringLiteral("%1 press at %2 to the %3").arg(ButtonName(Button), Describe(Point, Where), ReceiverName(To)));
}

void EventStorm::Release(Qt::MouseButton Button, QPoint Point)
{
    // The counterpart of the check in Press: only a button that is down can come up.
    if (!(m_user.Buttons() & Button))
        return;
    if (m_user.MovesTo(Point))
        Move(Point);
    const bool Dragging = m_board.Dragging();
    const StormBoard::Place Where = m_board.PlaceAt(Point);
    // Taken before the release is sent, since a drop may lengthen the word and the board needs its
    // length from before.
    const qsizetype WordBefore = Form1->Edit1->Text().size();
    const Receiver To = m_user.Release(Button, Point, Delay());
    // The right button ends a drag as the left one does; the middle button does not.
    if (To == Receiver::Form && Dragging && Button != Qt::MiddleButton)
        m_board.Released(Where, WordBefore);
    // Where the platform pastes the selection with the middle button, that
    // is an edit of the user's.
    if (To == Receiver::Form && !Dragging && Button == Qt::MiddleButton
        && QGuiApplication::clipboard()->supportsSelection()) {
        if (Where.What == Kind::WordLine)
            m_board.Edited(Form1->Edit1);
        else if (Where.What == Kind::SpareTile)
            m_board.Edited(Form1->Edit2);
    }
    Checked(
        QStringLiteral("%1 release at %2 to the %3").arg(ButtonName(Button), Describe(Point, Where), ReceiverName(To)));
}

void EventStorm::Move(QPoint Point)
{
    const bool Dragging = m_board.Dragging();
    const StormBoard::Place Where = m_board.PlaceAt(Point);
    const Receiver To = m_user.Move(Point, Delay());
    // A move outside a drag is sent and checked too, but leaves the board's expectations as they
    // were.
    if (To == Receiver::Form && Dragging)
        m_board.DraggedOver(Where);
    Checked(QStringLiteral("move to %1 to the %2").arg(Describe(Point, Where), ReceiverName(To)));
}

void EventStorm::Wheel(QPoint Point)
{
    if (m_user.MovesTo(Point))
        Move(Point);
    // One to three steps either way, never zero. The board is not told of the wheel, so a turn
    // that changes anything it watches shows up as a mismatch.
    const int Steps = Chance(50) ? Between(1, 3) : -Between(1, 3);
    const StormBoard::Place Where = m_board.PlaceAt(Point);
    const Receiver To = m_user.Wheel(Point, Steps);
    Checked(QStringLiteral("wheel %1 at %2 to the %3").arg(Steps).arg(Describe(Point, Where), ReceiverName(To)));
}

void EventStorm::Key(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    const bool Dragging = m_board.Dragging();
    const Receiver To = m_user.Key(Key, Modifiers, Text, AutoRepeat);
    // The modifiers are written in hexadecimal, so Shift reads as 2000000.
    const QString Event = QStringLiteral("key %1%2 (modifiers %3) to the %4")
                              .arg(QKeySequence(Key).toString(), AutoRepeat ? QStringLiteral(" repeated") : QString())
                              .arg(Modifiers.toInt(), 0, 16)
                              .arg(ReceiverName(To));
    // What a key should do depends on who got it: one that went to a menu or to another program is
    // no deal, cancel or close of the form's.
    if (To == Receiver::Form) {
        QWidget* Focus = m_user.KeyFocus();
        if (Dragging && Key == Qt::Key_Escape) {
            m_board.Cancelled();
        } else if (Dragging) {
            // During a drag a key takes its ordinary way to the focused control.
            if (MayEdit(Key, Modifiers, Text) && (Focus == Form1->Edit1 || Focus == Form1->Edit2))
                m_board.Edited(Focus);
        } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            // Outside a drag either Enter key deals new letters; during one it is taken by the
            // branch above, as an ordinary key.
            m_board.Dealt();
        } else if (Key == Qt::Key_Escape) {
            // ExpectClosed logs and counts the event itself, so going on to Checked would count it
            // twice, and against a new window.
            ExpectClosed(Event);
            return;
        }
    }
    Checked(Event);
}

void EventStorm::KeyUp(int Key)
{
    m_user.KeyUp(Key, {}, QString());
    Checked(QStringLiteral("key %1 up").arg(QKeySequence(Key).toString()));
}

void EventStorm::AnyKey(bool AutoRepeat)
{
    // The key and the modifier are drawn apart, so any pair can come up, Alt+F4 and Ctrl+V among
    // them.
    const KeyStroke Stroke = Pick(OtherKeys);
    const Qt::KeyboardModifiers Modifier = Pick(Modifiers);
    QString Text = QString::fromUtf16(Stroke.Text);
    // Gives the key the text a keyboard would: Shift makes "a" into "A", and Ctrl with a Latin
    // letter gives its control character, for V 0x56 - 0x41 + 1 = 0x16. The Cyrillic keys lie
    // above Key_Z and keep their own text.
    if (Modifier == Qt::ShiftModifier)
        Text = Text.toUpper();
    else if (Modifier == Qt::ControlModifier && Stroke.Key >= Qt::Key_A && Stroke.Key <= Qt::Key_Z)
        Text = QChar(Stroke.Key - Qt::Key_A + 1);
    Key(Stroke.Key, Modifier, Text, AutoRepeat);
}

void EventStorm::InputMethod()
{
    const Composition& Picked = Pick(Compositions);
    QInputMethodEvent Event(QString::fromUtf16(Picked.Preedit), {});
    Event.setCommitString(QString::fromUtf16(Picked.Commit), Picked.ReplaceFrom, Picked.ReplaceLength);
    // Null when nothing has the focus; then nothing is sent, but the event is still logged and
    // counted, with "nobody" as its receiver.
    QObject* Focus = QGuiApplication::focusObject();
    const bool Dragging = m_board.Dragging();
    if (Focus)
        QApplication::sendEvent(Focus, &Event);
    // Only during a drag does an input method reach the edit boxes; there
    // anything it sends may change the text, if only by replacing the
    // selection with half-typed text.
    if (Dragging && (Focus == Form1->Edit1 || Focus == Form1->Edit2))
        m_board.Edited(static_cast<QWidget*>(Focus));
    Checked(QStringLiteral("input method: half-typed \"%1\", committed \"%2\" to %3")
                .arg(Event.preeditString(), Event.commitString(),
                     Focus ? QString::fromLatin1(Focus->metaObject()->className()) : QStringLiteral("nobody")));
}

void EventStorm::Resize(QSize Size)
{
    // The board is not told, so the letters and the word it expects must survive any size.
    m_user.Resize(Size);
    Checked(QStringLiteral("window resized to %1 x %2").arg(Size.width()).arg(Size.height()));
}

void EventStorm::FocusElsewhere()
{
    // If this breaks off a drag, Checked notices by the lost focus; the board is not told here, as
    // the focus can go in other ways too.
    m_user.FocusElsewhere();
    Checked(QStringLiteral("another program takes the focus"));
}

void EventStorm::Minimise()
{
    m_user.Minimise();
    // A minimised window has lost the pointer.
    if (m_board.Dragging())
        m_board.Cancelled();
    Checked(QStringLiteral("window minimised"));
    // Minimising and restoring are two events, each with its own check, so a fault shows at the
    // one that caused it.
    m_user.Restore();
    Checked(QStringLiteral("window restored"));
}

void EventStorm::CloseWindow()
{
    m_user.CloseWindow();
    // The title bar works in the middle of a drag too, and ExpectClosed makes sure that no drag or
    // cursor stays behind.
    ExpectClosed(QStringLiteral("window closed from its title bar"));
}

void EventStorm::Checked(const QString& Event)
{
    const QString Note = m_user.TakeNote();
    // Logged before the checks, so that the event that fails one is the last in the report.
    Log(Note.isEmpty() ? Event : Event + QStringLiteral("; ") + Note);
    ++m_events;
    // A window that loses the focus in the middle of a drag loses the drag.
    const bool Focused = QGuiApplication::focusWindow() == TestWindow::Window();
    // Only the step from focused to unfocused cancels the drag, hence the memory of the last
    // state. The board must hear of it before the comparison below.
    if (m_wasFocused && !Focused && m_board.Dragging())
        m_board.Cancelled();
    m_wasFocused = Focused;
    // Edits made through a context menu are gathered by m_user, as Key and Release only tell the
    // board of edits made in the form itself.
    for (QWidget* Edit : m_user.TakeMenuEdits())
        m_board.Edited(Edit);
    if (QTest::currentTestFailed())
        throw Failure { QStringLiteral("Qt reported a problem (see above)") };
    // Asks the form and not the board: whatever else happened, a drag needs the left or the right
    // button to be down.
    if (Form1->Dragging() && !(m_user.Buttons() & (Qt::LeftButton | Qt::RightButton)))
        throw Failure { QStringLiteral("a drag in progress with the buttons up") };
    const QString Mismatch = m_board.Mismatch();
    if (!Mismatch.isEmpty())
        throw Failure { Mismatch };
}

// Escape outside a drag and the close button end the program; the user
// starts it again.
void EventStorm::ExpectClosed(const QString& Event)
{
    // Stands in for Checked, which would compare the board with a window that should be gone.
    Log(Event);
    ++m_events;
    if (Form1->window()->isVisible())
        throw Failure { QStringLiteral("the window is still open") };
    // Read before Destroy below, while the closed form still exists. No override cursor means a
    // null pointer here.
    if (Form1->Dragging() || QGuiApplication::overrideCursor())
        throw Failure { QStringLiteral("the closed window left a drag or its cursor behind") };
    m_user.LetGo();
    TestWindow::Destroy();
    OpenWindow();
}

void EventStorm::OpenWindow()
{
    // The program's own generator is seeded from the storm's, so a replay
    // deals the same letters.
    const std::uint32_t Seed = m_random();
    PinRandomizeSeed(Seed);
    // The board gets the seed the program is pinned to, so that it can expect the same letters;
    // both come before Create, as the new window is compared with the board right after it.
    m_board.Start(Seed);
    TestWindow::Create();
    ++m_windows;
    // The new window's own state, so that the focus of the one before it does not count as lost at
    // the first event.
    m_wasFocused = QGuiApplication::focusWindow() == TestWindow::Window();
    const QString Mismatch = m_board.Mismatch();
    if (!Mismatch.isEmpty())
        throw Failure { QStringLiteral("new window: ") + Mismatch };
}

void EventStorm::Log(const QString& Event)
{
    constexpr int Kept = 40;
    // Entries come one at a time, so testing for equality is enough to keep the list at 40.
    if (m_log.size() == Kept)
        m_log.removeFirst();
    // The event is not counted yet when it is logged, hence the + 1: the first one is number 1.
    m_log << QStringLiteral("%1: %2").arg(m_events + 1).arg(Event);
}

int EventStorm::Between(int Low, int High)
{
    // Both ends can come up, and Low must not be above High. The standard leaves the method of
    // drawing to the library, so a seed replays the same storm only with the same standard
    // library.
    return std::uniform_int_distribution<int>(Low, High)(m_random);
}

bool EventStorm::Chance(int Percent)
{
    // Chance(12) holds for the rolls 0 to 11, which are 12 of 100; 0 would never hold and 100
    // always.
    return Between(0, 99) < Percent;
}

// Milliseconds since the last pointer event: quick enough now and then for
// a double click.
int EventStorm::Delay()
{
    // Of 100 delays 70 are 5 to 60 ms, 20 are 60 to 400 ms and 10 are 400 to 2000 ms.
    const int Roll = Between(0, 99);
    if (Roll < 70)
        return Between(5, 60);
    return Roll < 90 ? Between(60, 400) : Between(400, 2000);
}

QPoint EventStorm::PointOn(Kind What)
{
    switch (What) {
    case Kind::Tile: {
        // Mostly a tile still on the board, now and then the place of one
        // that has gone.
        QList<const TLabel*> Tiles;
        for (const TLabel* Tile : LetterLabels) {
            if (Tile->Visible() || Chance(10))
                Tiles << Tile;
        }
        // With every tile gone and no hidden one let in by chance there is nothing to pick from,
        // so the first tile's place is used.
        return PointIn(Tiles.isEmpty() ? LetterLabels[0] : Pick(Tiles));
    }
    case Kind::SpareTile:
        return PointIn(Form1->Edit2);
    case Kind::WordLine:
        return PointIn(Form1->Edit1);
    case Kind::Strip:
        return PointIn(Form1->sg);
    // A QRect's right and bottom are its last pixels inside, so the first area covers x 200 to 319
    // and y 60 to 294, the second x 8 to 360 and y 230 to 299.
    case Kind::Background: {
        // Right of the tiles and below them.
        const QRect Area = Chance(50) ? QRect(200, 60, 120, 235) : QRect(8, 230, 353, 70);
        return TestWindow::PointIn(Form1,
                                   QPoint(Between(Area.left(), Area.right()), Between(Area.top(), Area.bottom())));
    }
    // Neither has a widget to aim at here, so both get a point outside the window.
    case Kind::Frame:
    case Kind::Outside:
        break;
    }
    return OutsidePoint();
}

// A point in Widget, now and then on its edge or just outside it.
QPoint EventStorm::PointIn(const QWidget* Widget)
{
    const QRect Box = Widget->rect();
    QPoint Point(Between(Box.left(), Box.right()), Between(Box.top(), Box.bottom()));
    if (Chance(10)) {
        // The first two are the last pixels inside at opposite corners; the other three lie one
        // pixel out, to catch borders that are off by one.
        const std::array Edges { Box.topLeft(), Box.bottomRight(), Box.topRight() + QPoint(1, 0),
                                 Box.bottomLeft() + QPoint(0, 1), Box.topLeft() - QPoint(1, 1) };
        Point = Pick(Edges);
    }
    return TestWindow::PointIn(Widget, Point);
}

QPoint EventStorm::OutsidePoint()
{
    // The pixel at x = width is the first one outside, so right and below count from 0, but left
    // and above from -1. A window 372 wide gets x from 372 to 772 on its right.
    const QSize Size = Form1->window()->size();
    switch (Between(0, 3)) {
    case 0:
        return QPoint(-Between(1, 400), Between(-400, Size.height() + 400));
    case 1:
        return QPoint(Size.width() + Between(0, 400), Between(-400, Size.height() + 400));
    case 2:
        return QPoint(Between(-400, Size.width() + 400), -Between(1, 400));
    default:
        return QPoint(Between(-400, Size.width() + 400), Size.height() + Between(0, 400));
    }
}

QPoint EventStorm::Anywhere()
{
    static constexpr std::array Places { Kind::Tile,     Kind::Tile,  Kind::Tile,  Kind::SpareTile,  Kind::WordLine,
                                         Kind::WordLine, Kind::Strip, Kind::Strip, Kind::Background, Kind::Outside };
    // A point drawn without regard to the controls, up to 20 pixels beyond the window, which also
    // reaches the gaps that the list of places misses.
    if (Chance(15)) {
        const QSize Size = Form1->window()->size();
        return QPoint(Between(-20, Size.width() + 20), Between(-20, Size.height() + 20));
    }
    return PointOn(Pick(Places));
}

QString EventStorm::Describe(QPoint Point, StormBoard::Place Where)
{
    // Indexed by the number of the Kind, so the names must stand in the order of its enumerators;
    // a new one there needs its name at the same position here.
    static const std::array Names { QStringLiteral("tile"),       QStringLiteral("spare tile"),
                                    QStringLiteral("word line"),  QStringLiteral("strip"),
                                    QStringLiteral("background"), QStringLiteral("scroll bars"),
                                    QStringLiteral("outside") };
    QString Name = Names[int(Where.What)];
    // Tiles are counted from 0 in the code and from 1 in the log, so Tile 0 reads as "tile 1".
    if (Where.What == Kind::Tile)
        Name += QStringLiteral(" %1").arg(Where.Tile + 1);
    return QStringLiteral("(%1,%2) on the %3").arg(Point.x()).arg(Point.y()).arg(Name);
}

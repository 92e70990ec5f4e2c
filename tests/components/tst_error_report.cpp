// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "edit.h"
#include "form.h"
#include "label.h"
#include "open_reports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

enum class Fault { None, Create, DragEnter, DragMove, DragLeave, DragLeaveOnEscape, DragLeaveOnMove, Drop, Key };

const QString Unknown = QStringLiteral("An unknown error happened.");

// A window like the program's, built in code: a word line, letter tiles
// made when the window is created, Enter deals. Each handler throws, once,
// when told to: a std::runtime_error with the given message, or an int
// when the message is empty.
class FailingForm : public TForm {
    Q_OBJECT

public:
    static constexpr int TileCount = 3;
    // Read by the constructor: OnCreate runs before the test can reach the form.
    static inline Fault CreateFault = Fault::None;

    FailingForm()
        : WordLine(new TEdit(this))
        , m_fault(std::exchange(CreateFault, Fault::None))
    {
        setWidth(380);
        setHeight(393);
        WordLine->setLeft(8);
        WordLine->setTop(8);
        WordLine->setWidth(353);
        WordLine->setHeight(45);
        connect(this, &TForm::OnCreate, this, &FailingForm::FormCreate);
        connect(this, &TForm::OnShortCut, this, &FailingForm::FormShortCut);
        connect(WordLine, &TEdit::OnDragOver, this, &FailingForm::WordLineDragOver);
        connect(WordLine, &TEdit::OnDragDrop, this, &FailingForm::WordLineDragDrop);
    }

    void FailOnce(Fault Fault, const QString& Message)
    {
        m_fault = Fault;
        m_message = Message;
    }

    TEdit* const WordLine;
    std::vector<TLabel*> Tiles;
    // The drag-over states the word line was told of, "drop" and "key", in
    // the order the handlers were called.
    QStringList Calls;

private:
    void FailIf(Fault Fault)
    {
        if (m_fault != Fault)
            return;
        m_fault = Fault::None;
        if (m_message.isEmpty())
            throw 42;
        throw std::runtime_error(m_message.toStdString());
    }

    void FormCreate(TObject* /*Sender*/)
    {
        for (int i = 0; i < TileCount; ++i) {
            if (i == TileCount - 1)
                FailIf(Fault::Create);
            auto* Tile = new TLabel(this);
            Tile->setLeft(10 + 40 * i);
            Tile->setTop(65);
            Tile->Font.setSize(24);
            Tile->setDragMode(dmAutomatic);
            Tiles.push_back(Tile);
        }
        Deal();
    }

    void Deal()
    {
        for (TLabel* Tile : Tiles) {
            Tile->setCaption(QStringLiteral("К"));
            Tile->setVisible(true);
        }
        WordLine->setText(QString());
    }

    void FormShortCut(TWMKey& Msg, bool& Handled)
    {
        Calls << QStringLiteral("key");
        FailIf(Fault::Key);
        if (Msg.CharCode == 13)
            Deal();
        Handled = true;
    }

    void WordLineDragOver(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState State,
                          bool& /*Accept*/)
    {
        static const QString Names[] = { QStringLiteral("enter"), QStringLiteral("leave"), QStringLiteral("move") };
        Calls << Names[State];
        if (State == dsDragEnter)
            FailIf(Fault::DragEnter);
        else if (State == dsDragMove)
            FailIf(Fault::DragMove);
        else {
            FailIf(Fault::DragLeave);
            FailIf(Fault::DragLeaveOnEscape);
            FailIf(Fault::DragLeaveOnMove);
        }
    }

    void WordLineDragDrop(TObject* /*Sender*/, TObject* Source, int /*X*/, int /*Y*/)
    {
        Calls << QStringLiteral("drop");
        FailIf(Fault::Drop);
        auto* Tile = qobject_cast<TLabel*>(Source);
        WordLine->setText(WordLine->Text() + Tile->Caption());
        Tile->setVisible(false);
    }

    Fault m_fault;
    QString m_message = QStringLiteral("creation failed");
};

// What a form was like when the first report appeared on it, before the
// report took the focus from the window: whatever the error interrupted
// must have been ended by then, and not by the focus moving away.
struct StateAtReport {
    bool Dragging = false;
    bool OverrideCursor = false;
    QStringList Calls;
    QString WordLine;
    bool TileShown = false;
};

class ReportWatcher : public QObject {
public:
    explicit ReportWatcher(QPointer<FailingForm>& Form)
        : m_form(Form)
    {
        qApp->installEventFilter(this);
    }

    std::optional<StateAtReport> Seen;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show && qobject_cast<QMessageBox*>(Watched) && m_form && !Seen) {
            Seen = StateAtReport { m_form->Dragging(), QGuiApplication::overrideCursor() != nullptr, m_form->Calls,
                                   m_form->WordLine->Text(), m_form->Tiles[0]->isVisible() };
        }
        return false;
    }

private:
    QPointer<FailingForm>& m_form;
};

// Warnings and worse, from Qt or anyone, seen while a test runs.
QStringList Warnings;
QtMessageHandler PreviousHandler = nullptr;

void RecordWarnings(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    // The offscreen platform says this whenever a window of a fixed size,
    // as a message box is, appears; a window system does not.
    const bool OffscreenNote = Message == QLatin1String("This plugin does not support propagateSizeHints()");
    if (Type != QtDebugMsg && Type != QtInfoMsg && !OffscreenNote)
        Warnings << Message;
    PreviousHandler(Type, Context, Message);
}

// Reads the one report that should be open, checks that it is the
// application's error report on Form and says Message, and closes it with
// its OK button. Call it through QVERIFY.
bool ReportSaidAndClosed(FailingForm* Form, const QString& Message)
{
    if (!QTest::qWaitFor([] { return !OpenReports().isEmpty(); })) {
        qWarning("no report appeared");
        return false;
    }
    const QList<QMessageBox*> Reports = OpenReports();
    QMessageBox* Report = Reports.first();
    const auto Check = [](bool Holds, const char* What) {
        if (!Holds)
            qWarning("the report %s", What);
        return Holds;
    };
    const bool Right = Check(Reports.size() == 1, "is not alone")
        && Check(Report->windowTitle() == QCoreApplication::applicationName(), "has another title")
        && Check(Report->text() == Message, "says something else")
        && Check(Report->textFormat() == Qt::PlainText, "reads its text as markup")
        && Check(Report->icon() == QMessageBox::Critical, "has another icon")
        && Check(Report->standardButtons() == QMessageBox::Ok, "has other buttons")
        && Check(Report->isModal(), "is not modal")
        && Check(Report->parentWidget() == Form->window(), "is not on the main window");
    if (!Right)
        qWarning("report: %s", qUtf8Printable(Report->text()));
    QTest::mouseClick(Report->button(QMessageBox::Ok), Qt::LeftButton);
    return Right && QTest::qWaitFor([] { return OpenReports().isEmpty(); });
}

// No further report is waiting: the message loop has run a few times and
// shown none.
bool NoFurtherReport()
{
    for (int Turn = 0; Turn < 5; ++Turn)
        QCoreApplication::processEvents();
    return OpenReports().isEmpty();
}

} // namespace

// The default error report: an error in a handler is shown once, what was
// in progress ends cleanly, and the window goes on working.
class TestErrorReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PreviousHandler = qInstallMessageHandler(RecordWarnings); }

    void init()
    {
        Warnings.clear();
        m_watcher.emplace(m_form);
    }

    void cleanup()
    {
        m_watcher.reset();
        delete m_form;
        QCOMPARE(Warnings, QStringList());
    }

    void handlerErrorIsReportedAndTheWindowGoesOn_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString Failed = QStringLiteral("не удалось: out of memory");
        QTest::newRow("drag enter") << Fault::DragEnter << Failed << Failed;
        QTest::newRow("drag move") << Fault::DragMove << Failed << Failed;
        QTest::newRow("drag leave at the release") << Fault::DragLeave << Failed << Failed;
        QTest::newRow("drag leave at Escape") << Fault::DragLeaveOnEscape << Failed << Failed;
        QTest::newRow("drag leave on a move away") << Fault::DragLeaveOnMove << Failed << Failed;
        QTest::newRow("drop") << Fault::Drop << Failed << Failed;
        QTest::newRow("drop, not a standard exception") << Fault::Drop << QString() << Unknown;
        const QString Markup = QStringLiteral("<b>bad</b> <img src=\"x\"> & more");
        QTest::newRow("drop, message like markup") << Fault::Drop << Markup << Markup;
        QTest::newRow("key") << Fault::Key << Failed << Failed;
        QTest::newRow("key, not a standard exception") << Fault::Key << QString() << Unknown;
    }

    void handlerErrorIsReportedAndTheWindowGoesOn()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Start();
        m_form->FailOnce(fault, message);
        if (fault == Fault::Key)
            QTest::keyClick(Window(), 'a');
        else
            DragTileToWordLine(fault == Fault::DragLeaveOnEscape, fault == Fault::DragLeaveOnMove);
        QVERIFY(ReportSaidAndClosed(m_form, shown));
        QVERIFY(m_watcher->Seen);
        const StateAtReport& Seen = *m_watcher->Seen;
        QVERIFY(!Seen.Dragging);
        QVERIFY(!Seen.OverrideCursor);
        if (fault == Fault::Key) {
            // Consumed where it failed: the handler did not see it again.
            QCOMPARE(Seen.Calls, QStringList { QStringLiteral("key") });
        } else {
            // Dropped or not, the word line was told once that it was left.
            QCOMPARE(Seen.Calls.count(QStringLiteral("leave")), 1);
            QVERIFY2(Seen.Calls.endsWith(QStringLiteral("leave")) || Seen.Calls.endsWith(QStringLiteral("drop")),
                     qPrintable(Seen.Calls.join(u' ')));
        }
        // Nothing was dropped and no key was typed.
        QCOMPARE(Seen.WordLine, QString());
        QVERIFY(Seen.TileShown);
        QCOMPARE(m_form->Calls, Seen.Calls);
        QVERIFY(NoFurtherReport());
        WindowStillWorks();
    }

    void creationErrorIsReportedAndStartUpGoesOn()
    {
        FailingForm::CreateFault = Fault::Create;
        FailingForm* Created = nullptr;
        Application->CreateForm(Created);
        m_form = Created;
        QCOMPARE(Application->MainForm(), m_form.data());
        // The window as far as its creation went: the tiles before the error,
        // not yet dealt.
        QCOMPARE(int(m_form->Tiles.size()), FailingForm::TileCount - 1);
        Show();
        QVERIFY(ReportSaidAndClosed(m_form, QStringLiteral("creation failed")));
        QVERIFY(NoFurtherReport());
        QTest::keyClick(Window(), Qt::Key_Return);
        WindowStillWorks();
    }

    void reportsComeOneAtATime()
    {
        Start();
        const QStringList Messages { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") };
        // Errors from whatever the message loop calls, all before the first
        // report is shown.
        for (const QString& Message : Messages) {
            QMetaObject::invokeMethod(
                m_form, [Message] { throw std::runtime_error(Message.toStdString()); }, Qt::QueuedConnection);
        }
        for (const QString& Message : Messages)
            QVERIFY2(ReportSaidAndClosed(m_form, Message), qPrintable(Message));
        QVERIFY(NoFurtherReport());
        WindowStillWorks();
    }

private:
    void Start()
    {
        FailingForm* Created = nullptr;
        Application->CreateForm(Created);
        m_form = Created;
        Show();
    }

    void Show()
    {
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowActive(m_form->window()));
    }

    QWindow* Window() const { return m_form->window()->windowHandle(); }

    QPoint PointIn(const QWidget* Widget) const { return Widget->mapTo(Widget->window(), Widget->rect().center()); }

    // Drags the first tile onto the word line and lets go there; with
    // Escape presses Escape there first, with Away moves on to the bare
    // window and lets go there.
    void DragTileToWordLine(bool Escape = false, bool Away = false)
    {
        const QPoint From = PointIn(m_form->Tiles[0]);
        QPoint To = PointIn(m_form->WordLine);
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, From);
        constexpr int Steps = 4;
        for (int Step = 1; Step <= Steps; ++Step)
            QTest::mouseMove(Window(), From + (To - From) * Step / Steps);
        if (Escape)
            QTest::keyClick(Window(), Qt::Key_Escape);
        if (Away) {
            To = m_form->mapTo(m_form->window(), QPoint(300, 200));
            QTest::mouseMove(Window(), To);
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, To);
    }

    // After the report: a drag drops, Enter deals, and nothing is left over.
    void WindowStillWorks()
    {
        m_form->Calls.clear();
        DragTileToWordLine();
        QCOMPARE(m_form->Calls.filter(QStringLiteral("drop")).size(), 1);
        QCOMPARE(m_form->WordLine->Text(), QStringLiteral("К"));
        QVERIFY(!m_form->Tiles[0]->isVisible());
        QTest::keyClick(Window(), Qt::Key_Return);
        QCOMPARE(m_form->WordLine->Text(), QString());
        QVERIFY(m_form->Tiles[0]->isVisible());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(OpenReports().isEmpty());
    }

    QPointer<FailingForm> m_form;
    std::optional<ReportWatcher> m_watcher;
};

// The application object comes first, as in the program, so that Qt's
// application is the one it makes.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestErrorReport Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_error_report.moc"

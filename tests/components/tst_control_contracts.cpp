// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "contract_form.h"

#include <QApplication>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QWindow>

namespace {

// A control of the kind its name starts with: "Edit", "Grid" or "Label".
TControl* MakeControl(const QString& Name, TForm* Form)
{
    TControl* Made = nullptr;
    if (Name.startsWith(QLatin1String("Edit")))
        Made = new TEdit(Form);
    else if (Name.startsWith(QLatin1String("Grid")))
        Made = new TStringGrid(Form);
    else
        Made = new TLabel(Form);
    // FocusName reads this name back, so the focus order can be compared as a list of names.
    Made->Widget()->setObjectName(Name);
    return Made;
}

// One of Left, Top, Width and Height, asked of the form as a TForm or as
// a TControl: the call is the same, the static type differs.
template <class Type>
int Geometry(const Type* Form, const QString& Property)
{
    if (Property == QLatin1String("Left"))
        return Form->Left();
    if (Property == QLatin1String("Top"))
        return Form->Top();
    return Property == QLatin1String("Width") ? Form->Width() : Form->Height();
}

template <class Type>
void SetGeometry(Type* Form, const QString& Property, int Value)
{
    if (Property == QLatin1String("Left"))
        Form->setLeft(Value);
    else if (Property == QLatin1String("Top"))
        Form->setTop(Value);
    else if (Property == QLatin1String("Width"))
        Form->setWidth(Value);
    else
        Form->setHeight(Value);
}

QString FocusName()
{
    // focusWidget is null while no widget of the application has the focus; the word returned then
    // makes a failed comparison readable instead of dereferencing null.
    const QWidget* Focus = QApplication::focusWidget();
    return Focus ? Focus->objectName() : QStringLiteral("nothing");
}

} // namespace

// What every control promises a form of its own: Visible is what the
// layout or the program set, shown or not, TabOrder is the control's
// place in its parent's focus chain, and a form's place, size, Visible and
// Enabled are its window's whether it is called as a form or as a control.
class TestControlContracts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formsPlaceAndSizeAreTheSameAsAControl_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("set");
        // As contract_form.ui gives them, and a value set afterwards.
        QTest::newRow("Left") << QStringLiteral("Left") << 100 << 37;
        QTest::newRow("Top") << QStringLiteral("Top") << 100 << 41;
        QTest::newRow("Width") << QStringLiteral("Width") << 440 << 333;
        QTest::newRow("Height") << QStringLiteral("Height") << 300 << 222;
    }

    void formsPlaceAndSizeAreTheSameAsAControl()
    {
        QFETCH(QString, property);
        QFETCH(int, stored);
        QFETCH(int, set);
        TContractForm Form;
        TForm* AsForm = &Form;
        TControl* AsControl = &Form;
        QCOMPARE(Geometry(AsForm, property), stored);
        QCOMPARE(Geometry(AsControl, property), stored);
        SetGeometry(AsControl, property, set);
        QCOMPARE(Geometry(AsForm, property), set);
        SetGeometry(AsForm, property, stored);
        QCOMPARE(Geometry(AsControl, property), stored);
    }

    void formsVisibleAndEnabledAreItsWindows_data()
    {
        QTest::addColumn<bool>("asControl");
        QTest::newRow("called as a form") << false;
        QTest::newRow("called as a control") << true;
    }

    void formsVisibleAndEnabledAreItsWindows()
    {
        QFETCH(bool, asControl);
        TContractForm Form;
        TControl& AsControl = Form;
        const auto Visible = [&] { return asControl ? AsControl.Visible() : Form.Visible(); };
        const auto Enabled = [&] { return asControl ? AsControl.Enabled() : Form.Enabled(); };
        const auto SetVisible = [&](bool Value) { asControl ? AsControl.setVisible(Value) : Form.setVisible(Value); };
        const auto SetEnabled = [&](bool Value) { asControl ? AsControl.setEnabled(Value) : Form.setEnabled(Value); };
        QWidget* Window = Form.window();
        QVERIFY(!Visible());
        // Shown the first time as Show shows it: the first control focused.
        SetVisible(true);
        QVERIFY(QTest::qWaitForWindowActive(Window));
        QVERIFY(Visible());
        QVERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() == &Form,
                 "the window showed with no control of the form focused");
        SetVisible(false);
        QVERIFY2(!Window->isVisible(), "the window stayed on the screen");
        QVERIFY(!Visible());
        QVERIFY2(Form.isVisibleTo(Window), "the form's contents were hidden inside its window");
        SetVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(Window));
        QVERIFY(Visible());
        // A disabled form is a disabled window; its controls keep their own flags.
        QVERIFY(Enabled());
        SetEnabled(false);
        QVERIFY(!Enabled());
        QVERIFY(!Window->isEnabled());
        QVERIFY(!Form.Accepting->isEnabled());
        QVERIFY(Form.Accepting->Enabled());
        SetEnabled(true);
        QVERIFY(Enabled());
        QVERIFY(Window->isEnabled());
        Form.Close();
        QVERIFY(!Visible());
    }

    void visibleIsWhatWasSetBeforeTheWindowShows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("stored");
        // Each kind of control has one row the layout shows and one it hides, so Visible is
        // switched both from true to false and from false to true.
        QTest::newRow("label the layout shows") << QStringLiteral("Label1") << true;
        QTest::newRow("label the layout hides") << QStringLiteral("HiddenLabel") << false;
        QTest::newRow("edit box the layout shows") << QStringLiteral("Accepting") << true;
        QTest::newRow("edit box the layout hides") << QStringLiteral("HiddenEdit") << false;
        QTest::newRow("grid the layout shows") << QStringLiteral("Beside") << true;
        QTest::newRow("grid the layout hides") << QStringLiteral("HiddenGrid") << false;
    }

    void visibleIsWhatWasSetBeforeTheWindowShows()
    {
        QFETCH(QString, control);
        QFETCH(bool, stored);
        TContractForm Form;
        // findChild gives the QWidget side of the control, and TControl is a separate base of the
        // same object, so dynamic_cast has to cross between them. It gives null both for a name
        // the form lacks and for a widget that is no control.
        auto* Control = dynamic_cast<TControl*>(Form.findChild<QWidget*>(control));
        QVERIFY2(Control, qPrintable(control + QStringLiteral(" is not a control of the form")));
        QVERIFY2(!Form.window()->isVisible(), "the window showed before it was told to");
        // Before the window shows, QWidget::isVisible is false for its children, so a Visible that
        // merely passed it on would fail the rows where stored is true.
        QCOMPARE(Control->Visible(), stored);
        // The program sets it the other way, still before the window shows.
        Control->Widget()->setVisible(!stored);
        QCOMPARE(Control->Visible(), !stored);
        Form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.window()));
        QCOMPARE(Control->Visible(), !stored);
        // Once the window is on the screen, Qt's own visibility has to agree with the flag.
        QCOMPARE(Control->Widget()->isVisible(), !stored);
    }

    void tabOrderMovesAControlToThatPlace_data()
    {
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<int>("place");
        QTest::addColumn<QStringList>("order");
        const QStringList Edits { QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3") };
        // Splits at single spaces: "Edit3 Edit1 Edit2" becomes a list of three names, in the order
        // expected after the move.
        const auto Order = [](const char* Names) { return QString::fromLatin1(Names).split(u' '); };
        QTest::newRow("last to place 0") << Edits << QStringLiteral("Edit3") << 0 << Order("Edit3 Edit1 Edit2");
        QTest::newRow("last to the middle") << Edits << QStringLiteral("Edit3") << 1 << Order("Edit1 Edit3 Edit2");
        QTest::newRow("first to the end") << Edits << QStringLiteral("Edit1") << 2 << Order("Edit2 Edit3 Edit1");
        QTest::newRow("first to the middle") << Edits << QStringLiteral("Edit1") << 1 << Order("Edit2 Edit1 Edit3");
        QTest::newRow("middle to place 0") << Edits << QStringLiteral("Edit2") << 0 << Order("Edit2 Edit1 Edit3");
        QTest::newRow("middle to the end") << Edits << QStringLiteral("Edit2") << 2 << Order("Edit1 Edit3 Edit2");
        QTest::newRow("to the place it has") << Edits << QStringLiteral("Edit2") << 1 << Order("Edit1 Edit2 Edit3");
        // Place 7 is beyond the three edit boxes, so Edit1 is expected at the last place, 2.
        QTest::newRow("past the end, so last") << Edits << QStringLiteral("Edit1") << 7 << Order("Edit2 Edit3 Edit1");
        QTest::newRow("a grid made last to place 0")
            << Order("Edit1 Edit2 Grid1") << QStringLiteral("Grid1") << 0 << Order("Grid1 Edit1 Edit2");
        QTest::newRow("an edit box to a grid's place")
            << Order("Grid1 Edit1 Edit2") << QStringLiteral("Edit2") << 0 << Order("Edit2 Grid1 Edit1");
        // The labels are in created but not in the expected order, which is how the test knows
        // they take no place.
        QTest::newRow("labels made in between take no place")
            << Order("Label1 Edit1 Label2 Edit2 Edit3 Label3") << QStringLiteral("Edit3") << 0
            << Order("Edit3 Edit1 Edit2");
        QTest::newRow("four, the third to place 1")
            << Order("Edit1 Grid1 Edit2 Edit3") << QStringLiteral("Edit2") << 1 << Order("Edit1 Edit2 Grid1 Edit3");
    }

    void tabOrderMovesAControlToThatPlace()
    {
        QFETCH(QStringList, created);
        QFETCH(QString, moved);
        QFETCH(int, place);
        QFETCH(QStringList, order);
        TForm Form;
        Form.setWidth(400);
        Form.setHeight(300);
        QHash<QString, TControl*> Controls;
        // Controls are made in the order of created, which sets the places they hold before the
        // move.
        for (const QString& Name : created)
            Controls.insert(Name, MakeControl(Name, &Form));
        Controls.value(moved)->setTabOrder(place);
        QStringList Places;
        // Places are read in creation order, labels included, so a control that was not moved but
        // got a wrong place shows up too.
        for (const QString& Name : created)
            Places << Name + u' ' + QString::number(Controls.value(Name)->TabOrder());
        // indexOf gives -1 for a name missing from order, so a label is expected to report
        // TabOrder -1. In the row with labels this makes "Label1 -1", "Edit1 1", "Label2 -1",
        // "Edit2 2", "Edit3 0", "Label3 -1".
        QStringList Expected;
        for (const QString& Name : created)
            Expected << Name + u' ' + QString::number(order.indexOf(Name));
        QCOMPARE(Places, Expected);
        // The window shows with the first of them focused, and the Tab key
        // goes round them in that order.
        Form.Show();
        // Waits for the window to be active, not just exposed, because the focus widget that gets
        // the Tab key exists only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(Form.window()));
        QStringList Visited { FocusName() };
        // As many Tabs as there are places bring the focus back to the start: for "Edit3 Edit1
        // Edit2" three Tabs make Visited "Edit3 Edit1 Edit2 Edit3", which is why the first name is
        // appended to the expected list.
        for (qsizetype Step = 0; Step < order.size(); ++Step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Visited << FocusName();
        }
        QCOMPARE(Visited, order + QStringList { order.first() });
    }

    // A key OnShortCut handles goes no further, not to a shortcut of the
    // window for the same key either; one it leaves goes its ordinary way.
    void aKeyOnShortCutHandlesFiresNoShortcut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("handled");
        QTest::newRow("Enter, handled") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape, handled") << int(Qt::Key_Escape) << true;
        QTest::newRow("F2, handled") << int(Qt::Key_F2) << true;
        QTest::newRow("F2, left alone") << int(Qt::Key_F2) << false;
    }

    void aKeyOnShortCutHandlesFiresNoShortcut()
    {
        QFETCH(int, key);
        QFETCH(bool, handled);
        TForm Form;
        Form.setWidth(300);
        Form.setHeight(200);
        MakeControl(QStringLiteral("Edit1"), &Form);
        int Calls = 0, Fired = 0;
        connect(&Form, &TForm::OnShortCut, &Form, [&Calls, handled](TWMKey& /*Msg*/, bool& Handled) {
            ++Calls;
            Handled = handled;
        });
        auto* Shortcut = new QShortcut(QKeySequence(key), Form.window());
        connect(Shortcut, &QShortcut::activated, &Form, [&Fired] { ++Fired; });
        Form.Show();
        QVERIFY(QTest::qWaitForWindowActive(Form.window()));
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        QTest::keyClick(Form.window()->windowHandle(), Qt::Key(key));
        QCOMPARE(Calls, 1);
        QCOMPARE(Fired, handled ? 0 : 1);
    }

    // The window scrolls to a control added to the shown form beyond its
    // client area, and no longer once the control is gone.
    void aControlAddedToAShownFormCanBeScrolledTo()
    {
        TForm Form;
        Form.setWidth(300);
        Form.setHeight(200);
        MakeControl(QStringLiteral("Edit1"), &Form);
        Form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.window()));
        auto* Window = qobject_cast<QScrollArea*>(Form.window());
        QVERIFY(Window);
        const auto Range = [Window] {
            return QSize(Window->horizontalScrollBar()->maximum(), Window->verticalScrollBar()->maximum());
        };
        QTRY_COMPARE(Range(), QSize(0, 0));

        auto* Far = static_cast<TLabel*>(MakeControl(QStringLiteral("Label1"), &Form));
        Far->setCaption(QStringLiteral("Ж"));
        Far->setLeft(600);
        Far->setTop(400);
        Far->Widget()->show();
        QTRY_VERIFY2(
            Range().width() > 0 && Range().height() > 0,
            qPrintable(
                QStringLiteral("the window scrolls %1 by %2 pixels").arg(Range().width()).arg(Range().height())));
        Window->ensureWidgetVisible(Far->Widget(), 0, 0);
        const QRect Shown(Far->Widget()->mapTo(Window->viewport(), QPoint(0, 0)), Far->Widget()->size());
        QVERIFY2(
            Window->viewport()->rect().contains(Shown),
            qPrintable(
                QStringLiteral("scrolled as far as it goes, the label is at %1,%2").arg(Shown.x()).arg(Shown.y())));

        delete Far;
        QTRY_COMPARE(Range(), QSize(0, 0));
    }

    // What QtTabOrderStaysRoundTheEnd predicts for QWidget::setTabOrder
    // called plainly on a form's three edit boxes, the first put round the
    // end of the chain after the last: where it answers yes, the chain stays as it
    // is; where no, the box moves there. TabOrder mends the chain on the Qt
    // where it stays, and only there.
    void tabOrderStaysRoundTheEndWhereQtIsSaidToLeaveIt()
    {
        TForm Form;
        QHash<QString, TControl*> Controls;
        const QStringList Made { QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3") };
        for (const QString& Name : Made)
            Controls.insert(Name, MakeControl(Name, &Form));
        // The first put after the last, which round the end it is already.
        QWidget::setTabOrder(Controls.value(QStringLiteral("Edit3"))->Widget(),
                             Controls.value(QStringLiteral("Edit1"))->Widget());
        const bool Stays = QtTabOrderStaysRoundTheEnd();
        qInfo("Qt %s is said to %s", qVersion(),
              Stays ? "leave the chain as it is: TabOrder mends it" : "move the box");
        QStringList Order(Made.size());
        for (const QString& Name : Made)
            Order[Controls.value(Name)->TabOrder()] = Name;
        const QStringList Moved { QStringLiteral("Edit3"), QStringLiteral("Edit1"), QStringLiteral("Edit2") };
        QCOMPARE(Order, Stays ? Made : Moved);
    }
};

// The application object comes first, as in the program.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestControlContracts Test;
    // qExec returns the number of failed tests, so the program exits with 0 only when none failed.
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_control_contracts.moc"

// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "drop_form.h"
#include "test_form.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

using MakeControl = std::function<TControl*(QWidget* Parent)>;
Q_DECLARE_METATYPE(MakeControl)
using Finish = std::function<void(TForm& Form)>;
Q_DECLARE_METATYPE(Finish)
Q_DECLARE_METATYPE(TColor)
Q_DECLARE_METATYPE(QPalette::ColorRole)

// What the layer's controls share, on a window of their own loaded from a
// layout of its own: the drag events of a drop target reach the handlers
// the layout connects, with the target as Sender, and Enabled is the
// control's own flag.
class TestControls : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TDropForm> m_form;

    QWidget* Control(const QString& Name) const { return m_form->findChild<QWidget*>(Name); }

private Q_SLOTS:
    void initTestCase() { TestWindow::StartApplication(); }

    void init()
    {
        m_form = std::make_unique<TDropForm>();
        TestWindow::Show(m_form.get());
    }

    void cleanup() { m_form.reset(); }

    void dropTargetsTellTheirHandlersOfADrag_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("edit box") << QStringLiteral("Edit1")
                                  << QStringList { QStringLiteral("Edit1 enter"), QStringLiteral("Edit1 move"),
                                                   QStringLiteral("Edit1 leave"), QStringLiteral("Edit1 drop Label1") };
        QTest::newRow("grid") << QStringLiteral("Grid1")
                              << QStringList { QStringLiteral("Grid1 enter"), QStringLiteral("Grid1 move"),
                                               QStringLiteral("Grid1 leave"), QStringLiteral("Grid1 drop Label1") };
        QTest::newRow("edit box with no handlers") << QStringLiteral("Edit2") << QStringList();
    }

    void dropTargetsTellTheirHandlersOfADrag()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, events);
        TestWindow::Drag(m_form->Label1, Control(target));
        QCOMPARE(m_form->Events, events);
        QVERIFY2(!m_form->Dragging(), "the drag did not end with the release");
    }

    void onlyAControlWithADragOverHandlerIsADropTarget()
    {
        QVERIFY(m_form->Edit1->HasDragOver());
        QVERIFY(m_form->Grid1->HasDragOver());
        QVERIFY(!m_form->Edit2->HasDragOver());
        QVERIFY(!m_form->Label1->HasDragOver());
    }

    void enabledIsTheControlsOwnFlag_data()
    {
        QTest::addColumn<MakeControl>("make");
        QTest::newRow("label") << MakeControl([](QWidget* Parent) { return new TLabel(Parent); });
        QTest::newRow("edit box") << MakeControl([](QWidget* Parent) { return new TEdit(Parent); });
        QTest::newRow("grid") << MakeControl([](QWidget* Parent) { return new TStringGrid(Parent); });
    }

    void enabledIsTheControlsOwnFlag()
    {
        QFETCH(MakeControl, make);
        TControl* Made = make(m_form.get());
        QWidget* Widget = Made->Widget();
        QVERIFY(Made->Enabled());
        Widget->setEnabled(false);
        QVERIFY(!Made->Enabled());
        Widget->setEnabled(true);
        m_form->setEnabled(false);
        QVERIFY2(Made->Enabled(), "a control on a disabled form took the form's state for its own");
        QVERIFY(!Widget->isEnabled());
        m_form->setEnabled(true);
        QVERIFY(Made->Enabled());
        QVERIFY(Widget->isEnabled());
    }

    // As the program's layout has it: the window's font reaches a control
    // that takes its parent's, and the parts of it that a control with
    // ParentFont off did not set itself. That stays so after OnCreate and
    // once the window is shown and its style has polished the controls;
    // later changes of the window's font reach only the first: a control
    // with ParentFont off keeps the font it has.
    void windowFontReachesTheControlsThatTakeIt_data()
    {
        QTest::addColumn<Finish>("finish");
        QTest::newRow("created") << Finish([](TForm& Form) { Form.DoCreate(); });
        QTest::newRow("shown") << Finish([](TForm& Form) { Form.Show(); });
    }

    void windowFontReachesTheControlsThatTakeIt()
    {
        QFETCH(Finish, finish);
        TForm Form;
        Form.setFontName(QStringLiteral("MS Sans Serif"));
        // Made before the window's size is set, which it must not follow.
        auto* Early = new TLabel(&Form);
        Early->setParentFont(false);
        const int EarlyHeight = Early->Font.Height();
        QVERIFY2(EarlyHeight != -11 && EarlyHeight != -20, "the label's first size is one the window takes later");
        Form.setFontHeight(-11);
        QCOMPARE(Form.Font.Height(), -11);
        auto* Inherits = new TLabel(&Form);
        auto* Own = new TEdit(&Form);
        Own->setFontHeight(-32);
        Own->setParentFont(false);
        auto* Keeps = new TLabel(&Form);
        Keeps->setParentFont(false);
        finish(Form);
        QCOMPARE(Form.Font.Height(), -11);
        QCOMPARE(Inherits->Font.Height(), -11);
        QCOMPARE(Inherits->Font.Name(), Form.Font.Name());
        QVERIFY(Inherits->ParentFont());
        // The edit's own size, and the family it did not set from the window.
        QCOMPARE(Own->Font.Height(), -32);
        QCOMPARE(Own->Font.Name(), Form.Font.Name());
        QVERIFY(!Own->ParentFont());
        const QString Family = Own->Font.Name();
        Form.setFontHeight(-20);
        Form.setFontName(QStringLiteral("Another family"));
        QCOMPARE(Inherits->Font.Height(), -20);
        QCOMPARE(Inherits->Font.Name(), Form.Font.Name());
        QCOMPARE(Own->Font.Height(), -32);
        QCOMPARE(Own->Font.Name(), Family);
        QCOMPARE(Keeps->Font.Height(), -11);
        QCOMPARE(Keeps->Font.Name(), Family);
        QCOMPARE(Early->Font.Height(), EarlyHeight);
        QCOMPARE(Early->Font.Name(), Family);
    }

    // Sizes in points are those of 96 pixels per inch, rounded to the
    // nearest pixel, and back.
    void fontSizeIsAHeightAt96PixelsPerInch_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("height");
        const int Sizes[][2]
            = { { 6, -8 },   { 7, -9 },   { 8, -11 },  { 9, -12 },  { 10, -13 }, { 11, -15 }, { 12, -16 },
                { 13, -17 }, { 14, -19 }, { 18, -24 }, { 20, -27 }, { 24, -32 }, { 36, -48 } };
        for (const auto& [Size, Height] : Sizes)
            QTest::addRow("%d points", Size) << Size << Height;
    }

    void fontSizeIsAHeightAt96PixelsPerInch()
    {
        QFETCH(int, size);
        QFETCH(int, height);
        TLabel Label;
        Label.Font.setSize(size);
        QCOMPARE(Label.Font.Height(), height);
        QCOMPARE(Label.Font.Size(), size);
        TLabel Other;
        Other.Font.setHeight(height);
        QCOMPARE(Other.Font.Size(), size);
    }

    // A system colour is the colour of the palette role it stands for,
    // in the palette the application has.
    void systemColoursAreTheirPaletteRoles_data()
    {
        QTest::addColumn<TColor>("colour");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("clWindow, a text box's background") << clWindow << QPalette::Base;
        QTest::newRow("clWindowText, a text box's text") << clWindowText << QPalette::Text;
    }

    void systemColoursAreTheirPaletteRoles()
    {
        QFETCH(TColor, colour);
        QFETCH(QPalette::ColorRole, role);
        // Every role a colour of its own, so that no other can pass for it.
        const QPalette Before = QApplication::palette();
        QPalette Distinct = Before;
        for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
            if (Role != QPalette::NoRole)
                Distinct.setColor(QPalette::ColorRole(Role),
                                  QColor::fromHsv(Role * 360 / QPalette::NColorRoles, 200, 100 + Role * 7));
        }
        QApplication::setPalette(Distinct);
        const auto Restore = qScopeGuard([Before] { QApplication::setPalette(Before); });
        QCOMPARE(ToQColor(colour), Distinct.color(role));
        TEdit Box;
        Box.setColor(colour);
        QCOMPARE(Box.palette().color(QPalette::Base), Distinct.color(role));
    }

    void layoutSetsEnabled()
    {
        QVERIFY(m_form->Edit1->Enabled());
        QVERIFY(!m_form->Edit2->Enabled());
        QVERIFY(!m_form->Edit2->isEnabled());
    }
};

QTEST_MAIN(TestControls)

#include "tst_controls.moc"

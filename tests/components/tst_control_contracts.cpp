// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "contract_form.h"

#include <QTest>

// What every control promises a form of its own: Visible is what the
// layout or the program set, shown or not.
class TestControlContracts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void visibleIsWhatWasSetBeforeTheWindowShows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("stored");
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
        auto* Control = dynamic_cast<TControl*>(Form.findChild<QWidget*>(control));
        QVERIFY2(Control, qPrintable(control + QStringLiteral(" is not a control of the form")));
        QVERIFY2(!Form.window()->isVisible(), "the window showed before it was told to");
        QCOMPARE(Control->Visible(), stored);
        // The program sets it the other way, still before the window shows.
        Control->Widget()->setVisible(!stored);
        QCOMPARE(Control->Visible(), !stored);
        Form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.window()));
        QCOMPARE(Control->Visible(), !stored);
        QCOMPARE(Control->Widget()->isVisible(), !stored);
    }
};

// The application object comes first, as in the program.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestControlContracts Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_control_contracts.moc"

// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "form.h"
#include "open_reports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

QStringList OpenTexts()
{
    QStringList Texts;
    for (const QMessageBox* Box : OpenReports())
        Texts << Box->text();
    return Texts;
}

// An error from whatever the message loop calls next.
void RaiseLater(QObject* Context, const QString& Message)
{
    QMetaObject::invokeMethod(
        Context, [Message] { throw std::runtime_error(Message.toStdString()); }, Qt::QueuedConnection);
}

// Every report as it appears, and the most that were on the screen at once.
class ReportWatcher : public QObject {
public:
    ReportWatcher() { qApp->installEventFilter(this); }

    QStringList Shown;
    qsizetype Most = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Show) {
            if (const auto* Box = qobject_cast<QMessageBox*>(Watched)) {
                Shown << Box->text();
                Most = std::max(Most, OpenReports().size());
            }
        }
        return false;
    }
};

} // namespace

// The default error report shows one error at a time: one raised while a
// report is open waits until that report is closed, and waiting ones
// follow in the order they came.
class TestReportQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorsRaisedWhileAReportIsOpenWaitTheirTurn()
    {
        TForm* Form = nullptr;
        Application->CreateForm(Form);
        const std::unique_ptr<TForm> Owned(Form);
        Form->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form->window()));
        ReportWatcher Watcher;

        RaiseLater(Form, QStringLiteral("first"));
        QTRY_COMPARE(OpenTexts(), QStringList { QStringLiteral("first") });
        RaiseLater(Form, QStringLiteral("second"));
        RaiseLater(Form, QStringLiteral("third"));
        for (int Turn = 0; Turn < 5; ++Turn)
            QCoreApplication::processEvents();
        QCOMPARE(OpenTexts(), QStringList { QStringLiteral("first") });
        CloseTheReport();
        QTRY_COMPARE(OpenTexts(), QStringList { QStringLiteral("second") });
        RaiseLater(Form, QStringLiteral("fourth"));
        for (const char* Next : { "third", "fourth" }) {
            CloseTheReport();
            QTRY_COMPARE(OpenTexts(), QStringList { QString::fromLatin1(Next) });
        }
        CloseTheReport();
        for (int Turn = 0; Turn < 5; ++Turn)
            QCoreApplication::processEvents();
        QCOMPARE(OpenTexts(), QStringList());
        QCOMPARE(Watcher.Shown,
                 (QStringList { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                                QStringLiteral("fourth") }));
        QCOMPARE(Watcher.Most, 1);
    }

private:
    static void CloseTheReport()
    {
        const QList<QMessageBox*> Open = OpenReports();
        QVERIFY2(Open.size() == 1, qPrintable(QStringLiteral("%1 reports are open").arg(Open.size())));
        QTest::mouseClick(Open.first()->button(QMessageBox::Ok), Qt::LeftButton);
    }
};

// The application object comes first, as in the program.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestReportQueue Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_report_queue.moc"

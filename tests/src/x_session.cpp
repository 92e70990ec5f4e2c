// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "x_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

const QStringList Folders { QStringLiteral("home"), QStringLiteral("config"), QStringLiteral("cache"),
                            QStringLiteral("data"), QStringLiteral("state"),  QStringLiteral("runtime"),
                            QStringLiteral("work") };

// How long the server, the bus, the program and xdotool get for each
// step, in ms. No step takes more than a second or two, even under the
// sanitizers on a loaded machine; a test stops at the first step that
// fails, so even a hang in every test stays far from CTest's limit.
constexpr int Patience = 10000;

} // namespace

XSession::XSession()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        m_failure = QStringLiteral("xdotool is missing; scripts/setup.sh installs it");
        return;
    }
    for (const QString& Folder : Folders)
        QDir(m_root.path()).mkpath(Folder);
    QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Whatever the programs leave running when they end is handed to this
    // process rather than to init, so LeftProcesses can see it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    StartServer();
    if (m_failure.isEmpty())
        StartBus();
}

void XSession::StartServer()
{
    // With -displayfd the server picks a free display and writes its number
    // to our pipe once it accepts clients.
    m_display
        = FirstLine(m_server, QStringLiteral("Xvfb"),
                    { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") },
                    QStringLiteral("display"));
}

void XSession::StartBus()
{
    // A desktop session always has its bus. Without one libdbus would start
    // a bus of its own through dbus-launch, where that is installed, which
    // writes under the home and outlives the program. The bus keeps its
    // socket and its runtime folder apart, so that what appears in the
    // program's folders is the program's.
    QProcessEnvironment Environment = ProgramEnvironment();
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_busRuntime.path());
    m_bus.setProcessEnvironment(Environment);
    m_busAddress = FirstLine(m_bus, QStringLiteral("dbus-daemon"),
                             { QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--address=unix:dir=") + m_busRuntime.path(),
                               QStringLiteral("--print-address=1") },
                             QStringLiteral("address"));
}

QString XSession::FirstLine(QProcess& Process, const QString& Program, const QStringList& Arguments,
                            const QString& What)
{
    Process.start(Program, Arguments);
    if (!Process.waitForStarted(Patience)) {
        m_failure
            = QStringLiteral("%1 did not start (%2); scripts/setup.sh installs it").arg(Program, Process.errorString());
        return QString();
    }
    while (!Process.canReadLine() && Process.waitForReadyRead(Patience)) { }
    const QString Line = QString::fromLatin1(Process.readLine()).trimmed();
    if (Line.isEmpty())
        m_failure = QStringLiteral("%1 gave no %2 within %3 s: ").arg(Program, What).arg(Patience / 1000)
            + QString::fromLocal8Bit(Process.readAllStandardError());
    return Line;
}

XSession::~XSession()
{
    for (const auto& Program : m_programs) {
        Program->kill();
        Program->waitForFinished(Patience);
    }
    // What they left running would otherwise meet the next test.
    for (const Child& Process : Children()) {
        ::kill(Process.Id, SIGKILL);
        ::waitpid(Process.Id, nullptr, 0);
    }
    End(m_bus);
    End(m_server);
    // A server that was killed leaves its lock and socket behind.
    if (!m_display.isEmpty()) {
        QFile::remove(QStringLiteral("/tmp/.X%1-lock").arg(m_display));
        QFile::remove(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_display));
    }
}

void XSession::End(QProcess& Process)
{
    if (Process.state() == QProcess::NotRunning)
        return;
    Process.terminate();
    if (!Process.waitForFinished(Patience)) {
        Process.kill();
        Process.waitForFinished(Patience);
    }
}

QString XSession::StartProgram(const QStringList& Changes, const QStringList& Arguments)
{
    auto& Program = m_programs.emplace_back(std::make_unique<QProcess>());
    Program->setProgram(QStringLiteral(BUKVY_PROGRAM));
    Program->setArguments(Arguments);
    Program->setProcessEnvironment(ProgramEnvironment(Changes));
    Program->setWorkingDirectory(m_root.filePath(QStringLiteral("work")));
    Program->start();
    if (!Program->waitForStarted(Patience))
        return QString();
    QString Found;
    if (!RunXdotool({ QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                      QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(Program->processId()),
                      QStringLiteral("--name"), QStringLiteral("^Form1$") },
                    &Found))
        return QString();
    const QString Window = Found.section(u'\n', 0, 0).trimmed();
    if (m_window.isEmpty())
        m_window = Window;
    return Window;
}

bool XSession::RunProgram(const QStringList& Arguments, const QStringList& Changes)
{
    auto& Program = m_programs.emplace_back(std::make_unique<QProcess>());
    Program->setProcessEnvironment(ProgramEnvironment(Changes));
    Program->setWorkingDirectory(m_root.filePath(QStringLiteral("work")));
    Program->start(QStringLiteral(BUKVY_PROGRAM), Arguments);
    return Program->waitForFinished(Patience);
}

bool XSession::Xdo(const QStringList& Arguments)
{
    return RunXdotool(Arguments, nullptr);
}

QString XSession::XdoOutput(const QStringList& Arguments)
{
    QString Output;
    RunXdotool(Arguments, &Output);
    return Output;
}

bool XSession::RunXdotool(const QStringList& Arguments, QString* Output)
{
    QProcess Xdotool;
    Xdotool.setProcessEnvironment(ProgramEnvironment());
    Xdotool.start(QStringLiteral("xdotool"), Arguments);
    const bool Finished = Xdotool.waitForFinished(Patience);
    if (!Finished) {
        Xdotool.kill();
        Xdotool.waitForFinished(Patience);
    }
    if (Output)
        *Output = QString::fromUtf8(Xdotool.readAllStandardOutput());
    return Finished && Xdotool.exitStatus() == QProcess::NormalExit && Xdotool.exitCode() == 0;
}

bool XSession::MoveTo(QPoint InWindow)
{
    return Xdo({ QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(InWindow.x()),
                 QString::number(InWindow.y()) });
}

QString XSession::Caption()
{
    QString Name = XdoOutput({ QStringLiteral("getwindowname"), m_window });
    // The caption has spaces of its own: only the line's end goes.
    if (Name.endsWith(u'\n'))
        Name.chop(1);
    return Name;
}

int XSession::VisibleWindows()
{
    return int(XdoOutput({ QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), QString::number(Program().processId()) })
                   .count(u'\n'));
}

void XSession::KillServer()
{
    m_server.kill();
    m_server.waitForFinished(Patience);
}

QStringList XSession::CreatedFiles() const
{
    QStringList Created;
    QDirIterator Entries(m_root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (Entries.hasNext()) {
        const QString Entry = QDir(m_root.path()).relativeFilePath(Entries.next());
        if (!Folders.contains(Entry))
            Created << Entry;
    }
    Created.sort();
    return Created;
}

QStringList XSession::LeftProcesses() const
{
    QStringList Left;
    for (const Child& Process : Children()) {
        // One that has ended already is no more than its exit status.
        if (!Process.Ended)
            Left << Process.Name;
    }
    return Left;
}

std::vector<XSession::Child> XSession::Children() const
{
    QList<qint64> Known { m_server.processId(), m_bus.processId() };
    for (const auto& Program : m_programs)
        Known << Program->processId();
    std::vector<Child> Found;
    const QStringList Numbers = QDir(QStringLiteral("/proc")).entryList({ QStringLiteral("[0-9]*") }, QDir::Dirs);
    for (const QString& Number : Numbers) {
        QFile Stat(QStringLiteral("/proc/%1/stat").arg(Number));
        if (Known.contains(Number.toLongLong()) || !Stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent ...", where the name may hold spaces and parentheses.
        const QString Line = QString::fromLocal8Bit(Stat.readAll());
        const int NameEnd = Line.lastIndexOf(u')');
        const QStringList Fields = Line.mid(NameEnd + 2).split(u' ');
        if (NameEnd >= 0 && Fields.size() >= 2 && Fields[1].toLongLong() == QCoreApplication::applicationPid())
            Found.push_back({ pid_t(Number.toInt()), Line.left(NameEnd + 1), Fields[0] == QLatin1String("Z") });
    }
    return Found;
}

QProcessEnvironment XSession::ProgramEnvironment(const QStringList& Changes) const
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // The tests around it run on the offscreen platform; the program does not.
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Environment.remove(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"));
    Environment.insert(QStringLiteral("DISPLAY"), u':' + m_display);
    Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    Environment.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
    Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
    Environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_root.filePath(QStringLiteral("cache")));
    Environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
    Environment.insert(QStringLiteral("XDG_STATE_HOME"), m_root.filePath(QStringLiteral("state")));
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
    for (const QString& Change : Changes) {
        const qsizetype Equals = Change.indexOf(u'=');
        if (Equals >= 0) {
            Environment.insert(Change.left(Equals), Change.mid(Equals + 1));
        } else if (Change.endsWith(u'*')) {
            const QStringList Names = Environment.keys();
            for (const QString& Name : Names) {
                if (Name.startsWith(Change.chopped(1)))
                    Environment.remove(Name);
            }
        } else {
            Environment.remove(Change);
        }
    }
    return Environment;
}

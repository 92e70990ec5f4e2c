// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <sys/types.h>

// An X server and a D-Bus session bus of the test's own, on whichever
// display is free, with the program running on it as a user starts it, in
// a home, XDG folders and working directory of its own that are empty at
// the start. xdotool stands in for the user's mouse and keyboard.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // What went wrong in starting the server, or nothing.
    QString Failure() const { return m_failure; }

    // Starts the program and waits for its window: the main program
    // first, then others beside it. Returns the window, or an empty string.
    // Changes change the environment it is given: NAME=value sets a
    // variable, NAME removes it, NAME* removes every one whose name starts
    // so. Arguments go on its command line.
    QString StartProgram(const QStringList& Changes = {}, const QStringList& Arguments = {});
    QProcess& Program() { return *m_programs.front(); }
    // Runs the program with Arguments and Changes as the main program and
    // waits until it ends; whether it ended in time.
    bool RunProgram(const QStringList& Arguments, const QStringList& Changes);

    // Runs xdotool with Arguments; whether it succeeded.
    bool Xdo(const QStringList& Arguments);
    bool MoveTo(QPoint InWindow);
    QString Caption();
    // How many windows of the main program are on the screen: its main
    // window and its open menus.
    int VisibleWindows();
    const QString& Window() const { return m_window; }

    // Kills the X server at once, as a crash would.
    void KillServer();

    // Files and folders that have appeared in the home, the XDG folders
    // and the working directory, relative to their common root.
    QStringList CreatedFiles() const;
    // Processes that the programs started and left running once they
    // ended, each as its number and name.
    QStringList LeftProcesses() const;

private:
    QProcessEnvironment ProgramEnvironment(const QStringList& Changes = {}) const;
    QString XdoOutput(const QStringList& Arguments);
    // Runs xdotool, keeping what it printed when Output is given; whether it succeeded.
    bool RunXdotool(const QStringList& Arguments, QString* Output);

    // A process whose parent is this one, other than the server, the bus
    // and the programs.
    struct Child {
        pid_t Id;
        QString Name;
        bool Ended;
    };
    std::vector<Child> Children() const;
    void StartServer();
    void StartBus();
    // Starts Program and reads the first line it writes, its What; on a
    // failure sets m_failure and gives an empty string.
    QString FirstLine(QProcess& Process, const QString& Program, const QStringList& Arguments, const QString& What);
    static void End(QProcess& Process);

    QTemporaryDir m_root;
    QProcess m_server;
    QString m_display;
    QTemporaryDir m_busRuntime;
    QProcess m_bus;
    QString m_busAddress;
    QString m_failure;
    QString m_window;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

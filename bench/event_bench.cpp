// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// What one deal, one pointer move and one drop cost inside the program, on
// Qt's offscreen platform, each with the repaint it causes. Google
// Benchmark times them; then each runs again under callgrind, which counts
// the instructions of the measured operations alone. Prints every figure
// with its target and exits with 1 when one is missed.
//
// Usage: bench_events [--no-instructions] [Google Benchmark flags]

#include "bench_support.h"
#include "test_window.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace BenchSupport;

namespace {

// Set when the process runs under callgrind to count instructions: the
// file that takes the number of measured operations.
const QByteArray CountFile = qgetenv("BUKVY_BENCH_COUNT_FILE");

long Operations = 0;

// Runs one measured operation: counted, and under callgrind the only code
// whose instructions are collected.
template <class Operation>
void Measure(Operation&& Run)
{
    CALLGRIND_TOGGLE_COLLECT;
    Run();
    CALLGRIND_TOGGLE_COLLECT;
    ++Operations;
}

// A new main window, dealt a few times so that every letter's glyphs are
// cached, as they soon are in any run.
void FreshWindow()
{
    if (Form1)
        TestWindow::Destroy();
    TestWindow::Create();
    for (int Deal = 0; Deal < 20; ++Deal)
        DealLetters();
    Repaint();
}

void Paints(benchmark::State& State, long Before)
{
    State.counters["repaints"] = benchmark::Counter(double(PaintCount() - Before), benchmark::Counter::kAvgIterations);
}

void DealLettersBench(benchmark::State& State)
{
    FreshWindow();
    const long Before = PaintCount();
    for (auto _ : State)
        Measure([] {
            DealLetters();
            Repaint();
        });
    Paints(State, Before);
}

// Moves to and fro between two points while a drag is on.
void DragMoveBench(benchmark::State& State, QPoint First, QPoint Second)
{
    TestWindow::Press(TileCentre(0));
    TestWindow::Move(First);
    Repaint();
    const long Before = PaintCount();
    bool Forth = true;
    for (auto _ : State) {
        const QPoint To = Forth ? Second : First;
        Measure([To] {
            TestWindow::Move(To);
            Repaint();
        });
        Forth = !Forth;
    }
    Paints(State, Before);
    TestWindow::Release(TileCentre(0));
    Repaint();
}

void DragMoveOverBoard(benchmark::State& State)
{
    FreshWindow();
    // From tile to tile: each move changes the control under the pointer.
    DragMoveBench(State, TileCentre(12), TileCentre(13));
}

void DragMoveOverWordLine(benchmark::State& State)
{
    FreshWindow();
    const QPoint Centre = TestWindow::PointIn(Form1->Edit1);
    DragMoveBench(State, Centre, Centre + QPoint(3, 1));
}

// A whole drag of a tile onto Target: press, two moves, release, repaint.
// A deal between rounds, not measured, brings the tiles back.
void DropBench(benchmark::State& State, QWidget* (*Target)())
{
    FreshWindow();
    const long Before = PaintCount();
    for (auto _ : State) {
        State.PauseTiming();
        const int Tile = VisibleTile();
        State.ResumeTiming();
        Measure([Tile, Target] { DragTile(Tile, TestWindow::PointIn(Target())); });
    }
    Paints(State, Before);
}

QWidget* WordLine()
{
    return Form1->Edit1;
}

QWidget* Strip()
{
    return Form1->sg;
}

void DropOnWordLine(benchmark::State& State)
{
    DropBench(State, WordLine);
}

void DropOnStrip(benchmark::State& State)
{
    DropBench(State, Strip);
}

// Drops onto a strip that already holds Range(0) letters.
void DropOnLongStrip(benchmark::State& State)
{
    FreshWindow();
    // Filled through the drop handler itself, as that many drops would.
    for (int64_t i = 1; i < State.range(0); ++i)
        Form1->sgDragDrop(Form1->sg, LetterLabels[0], 0, 0);
    DealLetters();
    Repaint();
    for (auto _ : State) {
        State.PauseTiming();
        const int Tile = VisibleTile();
        State.ResumeTiming();
        Measure([Tile] { DragTile(Tile, TestWindow::PointIn(Form1->sg)); });
    }
}

// The window as start-up makes it: layout, thirty tiles, first deal,
// shown and painted.
void CreateForm(benchmark::State& State)
{
    FreshWindow();
    TestWindow::Destroy();
    for (auto _ : State) {
        Measure([] {
            Application->CreateForm(Form1);
            const long Before = PaintCount();
            Form1->Show();
            while (PaintCount() == Before)
                QCoreApplication::processEvents();
        });
        State.PauseTiming();
        TestWindow::Destroy();
        Repaint();
        State.ResumeTiming();
    }
}

struct Figure {
    const char* Benchmark;
    const char* Label;
    std::optional<double> TargetMicroseconds;
};

const std::vector<Figure> Figures {
    { "DealLetters", "DealLetters and its repaint", 1000 },
    { "DragMoveOverBoard", "one drag move over the board", 50 },
    { "DragMoveOverWordLine", "one drag move over the word line", 50 },
    { "DropOnWordLine", "drag-and-drop onto the word line", std::nullopt },
    { "DropOnStrip", "drag-and-drop onto the strip", std::nullopt },
    { "CreateForm", "creating and painting the form", std::nullopt },
    { "DropOnLongStrip/10", "drop onto a strip of 10 cells", std::nullopt },
    { "DropOnLongStrip/10000", "drop onto a strip of 10,000 cells", std::nullopt },
};

void Register()
{
    // A drop onto the strip leaves it one cell longer: those run a fixed
    // number of times, so that the strip they measure stays the same.
    // Under callgrind every benchmark runs a fixed number of times.
    const auto Timed = [](benchmark::internal::Benchmark* Bench, int Iterations = 0) {
        Bench->Unit(benchmark::kMicrosecond);
        if (!CountFile.isEmpty())
            Bench->Iterations(Iterations ? Iterations : 30);
        else if (Iterations)
            Bench->Iterations(Iterations);
        else
            Bench->MinTime(0.3);
        if (CountFile.isEmpty())
            Bench->Repetitions(5)->ReportAggregatesOnly(true);
    };
    Timed(benchmark::RegisterBenchmark("DealLetters", DealLettersBench));
    Timed(benchmark::RegisterBenchmark("DragMoveOverBoard", DragMoveOverBoard));
    Timed(benchmark::RegisterBenchmark("DragMoveOverWordLine", DragMoveOverWordLine));
    Timed(benchmark::RegisterBenchmark("DropOnWordLine", DropOnWordLine));
    Timed(benchmark::RegisterBenchmark("DropOnStrip", DropOnStrip), 60);
    Timed(benchmark::RegisterBenchmark("CreateForm", CreateForm));
    Timed(benchmark::RegisterBenchmark("DropOnLongStrip", DropOnLongStrip)->Arg(10)->Arg(10000), 60);
}

// Keeps the median of each benchmark's repetitions, in microseconds.
class Collector : public benchmark::ConsoleReporter {
public:
    // The table of every run goes to the error stream; the figures alone
    // go to the output.
    Collector()
        : ConsoleReporter(OO_Tabular)
    {
        SetOutputStream(&std::cerr);
        SetErrorStream(&std::cerr);
    }

    static std::string Name(const Run& Result)
    {
        const std::string& Arguments = Result.run_name.args;
        return Result.run_name.function_name + (Arguments.empty() ? "" : "/" + Arguments);
    }

    std::map<std::string, double> Medians;

    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& Result : Runs) {
            if (Result.aggregate_name == "median" || (Result.aggregate_name.empty() && Result.repetitions <= 1))
                Medians[Name(Result)] = Result.GetAdjustedCPUTime();
        }
    }
};

// Runs one benchmark again under callgrind and returns the instructions
// per measured operation, or nothing when valgrind is not there.
std::optional<double> Instructions(const char* Benchmark)
{
    QTemporaryDir Dir;
    const QString Out = Dir.filePath(QStringLiteral("callgrind.out"));
    const QString Count = Dir.filePath(QStringLiteral("count"));
    QProcess Valgrind;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("BUKVY_BENCH_COUNT_FILE"), Count);
    Valgrind.setProcessEnvironment(Environment);
    Valgrind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString Filter = QStringLiteral("--benchmark_filter=^%1(/|$)").arg(QString::fromLatin1(Benchmark));
    Valgrind.start(QStringLiteral("valgrind"),
                   { QStringLiteral("-q"), QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
                     QStringLiteral("--callgrind-out-file=") + Out, QCoreApplication::applicationFilePath(), Filter });
    if (!Valgrind.waitForFinished(600000) || Valgrind.exitCode() != 0)
        return std::nullopt;
    QFile Profile(Out), Operations(Count);
    if (!Profile.open(QIODevice::ReadOnly) || !Operations.open(QIODevice::ReadOnly))
        return std::nullopt;
    const double Done = Operations.readAll().trimmed().toDouble();
    while (!Profile.atEnd()) {
        const QByteArray Line = Profile.readLine();
        if (Line.startsWith("summary:") && Done > 0)
            return Line.mid(8).trimmed().toDouble() / Done;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    bool CountInstructions = true;
    std::vector<char*> Arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-instructions")
            CountInstructions = false;
        else
            Arguments.push_back(argv[i]);
    }
    int Count = int(Arguments.size());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestWindow::StartApplication();
    benchmark::Initialize(&Count, Arguments.data());
    Register();

    Collector Results;
    benchmark::RunSpecifiedBenchmarks(&Results);
    if (Form1)
        TestWindow::Destroy();
    if (!CountFile.isEmpty()) {
        QFile Done(QString::fromLocal8Bit(CountFile));
        if (Done.open(QIODevice::WriteOnly))
            Done.write(QByteArray::number(qlonglong(Operations)));
        Done.close();
        return 0;
    }

    std::map<std::string, std::optional<double>> Counted;
    for (const Figure& Each : Figures)
        Counted[Each.Benchmark] = CountInstructions ? Instructions(Each.Benchmark) : std::nullopt;

    std::printf("In-process costs on the offscreen platform, with the repaint each causes (CPU time, median of 5)\n");
    bool Met = true;
    for (const Figure& Each : Figures) {
        const auto Found = Results.Medians.find(Each.Benchmark);
        if (Found == Results.Medians.end())
            continue;
        const double Time = Found->second;
        std::string Verdict;
        if (Each.TargetMicroseconds) {
            const bool Ok = Time <= *Each.TargetMicroseconds;
            Met &= Ok;
            Verdict = "(target <= " + std::to_string(int(*Each.TargetMicroseconds)) + " us)  " + (Ok ? "ok" : "MISSED");
        }
        const std::optional<double> Ir = Counted[Each.Benchmark];
        std::printf("%-38s %10.1f us  %12s instructions  %s\n", Each.Label, Time,
                    Ir ? std::to_string(long(*Ir)).c_str() : "-", Verdict.c_str());
    }

    // The strip keeps every letter: a drop must not cost more as it grows.
    const auto Short = Results.Medians.find("DropOnLongStrip/10"), Long = Results.Medians.find("DropOnLongStrip/10000");
    if (Short != Results.Medians.end() && Long != Results.Medians.end()) {
        const double TimeRatio = Long->second / Short->second;
        const std::optional<double> IrShort = Counted["DropOnLongStrip/10"], IrLong = Counted["DropOnLongStrip/10000"];
        // Instructions decide when counted: times on a shared machine are noisy.
        const double Ratio = IrShort && IrLong ? *IrLong / *IrShort : TimeRatio;
        const bool Ok = Ratio <= 1.5;
        Met &= Ok;
        std::printf("%-38s time x%.2f, instructions x%s  (target <= 1.5)  %s\n", "strip drop, 10,000 cells against 10",
                    TimeRatio, IrShort && IrLong ? std::to_string(*IrLong / *IrShort).substr(0, 4).c_str() : "-",
                    Ok ? "ok" : "MISSED");
    }
    return Met ? 0 : 1;
}

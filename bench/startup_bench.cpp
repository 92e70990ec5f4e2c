// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// Start-up, resident memory and idle work of bukvy beside the baseline
// program, both watched from outside on the X server named by DISPLAY:
// neither program is changed or told it is being measured.
//
// A run starts the clock, spawns the program and watches the root window
// for new top-level windows, asking the X server (through its DAMAGE
// extension) to report every drawing on each. The first painted frame is
// the first moment the drawings on the mapped window have covered all of
// it; that frame is read back and must already be the picture the window
// settles on, so a blank or half-drawn first frame does not count.
//
// A third program, when given, is measured in the same turns for scale:
// bench_widgets, the same widgets as bukvy's window in plain Qt.
//
// Only bukvy's own figures can fail the bench, and every figure is printed
// whatever happens. On a loaded machine any Qt program, the baseline
// included, now and then shows a blank first complete frame: such a start
// is reported and taken again, up to a few times. In the full runs a first
// frame of a comparison program that is not its settled picture is taken
// again too, but one of bukvy's fails the bench.
//
// Times on a shared machine vary from run to run, by a fifth either way,
// so a median of a few runs says little about a difference of a few per
// cent. Beside the full runs, which also measure memory and check the
// frame, the programs take many more turns at start-up alone: each is
// ended as soon as its first frame is complete, which takes a tenth of a
// second, and the start-up figure is the median of all the turns. The
// instructions each program executes until its first frame, counted once
// under callgrind, do not vary, and are printed beside them.
//
// Usage: bench_startup PROGRAM BASELINE [RUNS [WIDGETS [STARTS]]]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point From, Clock::time_point To)
{
    return std::chrono::duration<double, std::milli>(To - From).count();
}

struct Run {
    double FirstFrameMs = 0;
    // CPU time of every thread of the program up to that frame.
    double FirstFrameCpuMs = 0;
    double ResidentMiB = 0;
    std::optional<double> IdleCpuMs;
    // Whether the first frame was already the picture the window settled on.
    bool Settled = true;
};

struct Window {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    bool Mapped = false;
    // The bounding box of every drawing since the window was mapped.
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Drawn = false;

    bool Covered() const { return Drawn && Left <= 0 && Top <= 0 && Right >= Width && Bottom >= Height; }
};

class XServer {
public:
    XServer()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            Fail("cannot connect to the X server named by DISPLAY");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t* Damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!Damage || !Damage->present)
            Fail("the X server has no DAMAGE extension");
        m_damageEvent = Damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const std::uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &Mask);
        xcb_flush(m_connection);
    }
    ~XServer() { xcb_disconnect(m_connection); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    [[noreturn]] static void Fail(const std::string& Why)
    {
        std::fprintf(stderr, "bench_startup: %s\n", Why.c_str());
        std::exit(2);
    }

    // Waits for the first complete frame of a new top-level window and
    // returns that window; events of earlier runs are thrown away first.
    xcb_window_t WaitForFirstFrame(Clock::time_point Deadline)
    {
        std::map<xcb_window_t, Window> Windows;
        while (Clock::now() < Deadline) {
            xcb_generic_event_t* Event = NextEvent(Deadline);
            if (!Event)
                break;
            const std::optional<xcb_window_t> Done = Handle(*Event, Windows);
            free(Event);
            if (Done)
                return *Done;
        }
        Fail("no window painted within the time allowed");
    }

    // Reads events until Until, so the server's queue does not grow.
    void Drain(Clock::time_point Until)
    {
        while (xcb_generic_event_t* Event = NextEvent(Until))
            free(Event);
    }

    // The window's pixels, as 0xRRGGBB values, row by row.
    std::vector<std::uint32_t> Pixels(xcb_window_t Window)
    {
        xcb_get_geometry_reply_t* Geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, Window), nullptr);
        if (!Geometry)
            Fail("the painted window went away");
        const int Width = Geometry->width, Height = Geometry->height;
        free(Geometry);
        xcb_get_image_reply_t* Image = xcb_get_image_reply(
            m_connection, xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0, 0, Width, Height, ~0u),
            nullptr);
        if (!Image)
            Fail("cannot read the window's pixels");
        std::vector<std::uint32_t> Result(std::size_t(Width) * Height);
        if (xcb_get_image_data_length(Image) >= int(Result.size() * 4))
            std::memcpy(Result.data(), xcb_get_image_data(Image), Result.size() * 4);
        free(Image);
        for (std::uint32_t& Pixel : Result)
            Pixel &= 0xFFFFFF;
        return Result;
    }

    // Gives the window the keyboard focus, as a desktop does to a new
    // window: its focused word line then shows a blinking caret.
    void Focus(xcb_window_t Window)
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, Window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

private:
    xcb_generic_event_t* NextEvent(Clock::time_point Deadline)
    {
        xcb_flush(m_connection);
        while (true) {
            if (xcb_generic_event_t* Event = xcb_poll_for_event(m_connection))
                return Event;
            if (xcb_connection_has_error(m_connection))
                Fail("lost the X server");
            const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
            if (Left <= 0)
                return nullptr;
            pollfd Descriptor { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
            poll(&Descriptor, 1, int(Left) + 1);
        }
    }

    std::optional<xcb_window_t> Handle(const xcb_generic_event_t& Event, std::map<xcb_window_t, Window>& Windows)
    {
        const int Type = Event.response_type & 0x7F;
        if (Type == XCB_CREATE_NOTIFY) {
            const auto& Created = reinterpret_cast<const xcb_create_notify_event_t&>(Event);
            Windows[Created.window] = Window { Created.width, Created.height };
            xcb_damage_create(m_connection, xcb_generate_id(m_connection), Created.window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        } else if (Type == XCB_CONFIGURE_NOTIFY) {
            const auto& Configured = reinterpret_cast<const xcb_configure_notify_event_t&>(Event);
            if (auto Found = Windows.find(Configured.window); Found != Windows.end()) {
                Found->second.Width = Configured.width;
                Found->second.Height = Configured.height;
            }
        } else if (Type == XCB_MAP_NOTIFY) {
            const auto& Mapped = reinterpret_cast<const xcb_map_notify_event_t&>(Event);
            if (auto Found = Windows.find(Mapped.window); Found != Windows.end())
                Found->second.Mapped = true;
        } else if (Type == m_damageEvent) {
            const auto& Damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(Event);
            auto Found = Windows.find(Damaged.drawable);
            if (Found == Windows.end() || !Found->second.Mapped)
                return std::nullopt;
            Window& Target = Found->second;
            const xcb_rectangle_t& Area = Damaged.area;
            Target.Left = Target.Drawn ? std::min<int>(Target.Left, Area.x) : Area.x;
            Target.Top = Target.Drawn ? std::min<int>(Target.Top, Area.y) : Area.y;
            Target.Right = std::max<int>(Target.Drawn ? Target.Right : 0, Area.x + Area.width);
            Target.Bottom = std::max<int>(Target.Drawn ? Target.Bottom : 0, Area.y + Area.height);
            Target.Drawn = true;
            if (Target.Covered())
                return Damaged.drawable;
        }
        return std::nullopt;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_damageEvent = 0;
};

double ResidentMiB(pid_t Pid)
{
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    for (std::string Line; std::getline(Status, Line);) {
        if (Line.rfind("VmRSS:", 0) == 0)
            return std::stod(Line.substr(6)) / 1024.0;
    }
    XServer::Fail("cannot read the resident set size");
}

// CPU time of every thread of the process so far, in milliseconds.
double CpuMs(pid_t Pid)
{
    double Nanoseconds = 0;
    const std::filesystem::path Tasks = "/proc/" + std::to_string(Pid) + "/task";
    for (const auto& Task : std::filesystem::directory_iterator(Tasks)) {
        std::ifstream Stat(Task.path() / "schedstat");
        double OnCpu = 0;
        if (Stat >> OnCpu)
            Nanoseconds += OnCpu;
    }
    return Nanoseconds / 1e6;
}

// Share of pixels that differ between two frames, and whether a frame
// shows anything at all beyond one colour.
double ChangedShare(const std::vector<std::uint32_t>& First, const std::vector<std::uint32_t>& Settled)
{
    if (First.size() != Settled.size() || First.empty())
        return 1.0;
    std::size_t Changed = 0;
    for (std::size_t i = 0; i < First.size(); ++i)
        Changed += First[i] != Settled[i];
    return double(Changed) / double(First.size());
}

bool ShowsSomething(const std::vector<std::uint32_t>& Frame)
{
    return std::any_of(Frame.begin(), Frame.end(), [&](std::uint32_t Pixel) { return Pixel != Frame.front(); });
}

// A started program and its first complete frame.
struct Started {
    pid_t Pid = 0;
    xcb_window_t Window = 0;
    double FirstFrameMs = 0;
    double FirstFrameCpuMs = 0;
    std::vector<std::uint32_t> First;
};

Started StartUntilFirstFrame(XServer& Server, const std::string& Program)
{
    char* Argv[] = { const_cast<char*>(Program.c_str()), nullptr };
    Started Result;
    const Clock::time_point Start = Clock::now();
    if (posix_spawn(&Result.Pid, Program.c_str(), nullptr, nullptr, Argv, environ) != 0)
        XServer::Fail("cannot start " + Program);
    Result.Window = Server.WaitForFirstFrame(Start + std::chrono::seconds(20));
    Result.FirstFrameMs = MillisecondsBetween(Start, Clock::now());
    Result.FirstFrameCpuMs = CpuMs(Result.Pid);
    Result.First = Server.Pixels(Result.Window);
    return Result;
}

void End(XServer& Server, pid_t Pid)
{
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
    Server.Drain(Clock::now() + std::chrono::milliseconds(50));
}

// Start-up alone: the program is ended once its first frame is complete.
// A blank first frame is said on the log and gives no time.
std::optional<double> MeasureStart(XServer& Server, const std::string& Program)
{
    const Started Each = StartUntilFirstFrame(Server, Program);
    End(Server, Each.Pid);
    if (!ShowsSomething(Each.First)) {
        std::fprintf(stderr, "%s: the first complete frame was blank\n", Program.c_str());
        return std::nullopt;
    }
    return Each.FirstFrameMs;
}

// A full run: start-up, memory once idle and, when asked, idle CPU time.
// None when the first frame was blank.
std::optional<Run> Measure(XServer& Server, const std::string& Program, double IdleSeconds)
{
    const Started Each = StartUntilFirstFrame(Server, Program);
    const pid_t Pid = Each.Pid;
    const xcb_window_t Window = Each.Window;
    const std::vector<std::uint32_t>& First = Each.First;
    Run Result;
    Result.FirstFrameMs = Each.FirstFrameMs;
    Result.FirstFrameCpuMs = Each.FirstFrameCpuMs;

    // Idle: a second for anything the start-up left behind to finish.
    Server.Drain(Clock::now() + std::chrono::seconds(1));
    Result.ResidentMiB = ResidentMiB(Pid);
    const std::vector<std::uint32_t> Settled = Server.Pixels(Window);
    if (IdleSeconds > 0) {
        Server.Focus(Window);
        Server.Drain(Clock::now() + std::chrono::milliseconds(500));
        const double Before = CpuMs(Pid);
        Server.Drain(Clock::now() + std::chrono::milliseconds(int(IdleSeconds * 1000)));
        Result.IdleCpuMs = CpuMs(Pid) - Before;
    }
    End(Server, Pid);

    if (!ShowsSomething(First)) {
        std::fprintf(stderr, "%s: the first complete frame was blank\n", Program.c_str());
        return std::nullopt;
    }
    // A blinking caret may differ; a frame drawn in stages would differ more.
    Result.Settled = ChangedShare(First, Settled) <= 0.005;
    if (!Result.Settled)
        std::fprintf(stderr, "%s: the first complete frame was not the picture the window settled on\n",
                     Program.c_str());
    return Result;
}

// Each program's starts that went wrong: taken again, or, for bukvy's
// first frames that were not yet its settled picture, counted against it.
struct Hiccups {
    int Retried = 0;
    int Own = 0;
};

// Takes a measurement again while it gives nothing, at most a few times.
template <class Measurement>
auto Taken(Hiccups& Count, Measurement Take) -> decltype(Take())
{
    constexpr int Tries = 5;
    for (int Try = 1;; ++Try) {
        auto Result = Take();
        if (Result || Try == Tries)
            return Result;
        ++Count.Retried;
    }
}

// A full run, taken again while its first frame is blank and, for a
// comparison program, while it is not the settled picture.
std::optional<Run> FullRun(XServer& Server, const std::string& Program, bool IsBukvy, Hiccups& Count,
                           double IdleSeconds = 0)
{
    return Taken(Count, [&]() -> std::optional<Run> {
        std::optional<Run> Result = Measure(Server, Program, IdleSeconds);
        if (!Result || Result->Settled)
            return Result;
        if (!IsBukvy)
            return std::nullopt;
        ++Count.Own;
        return Result;
    });
}

// Instructions from exec to the first complete frame, counted by callgrind,
// which counts the same for the same program whatever else the machine
// does. The program runs under valgrind, many times slower; it is ended as
// soon as its first frame is seen, and callgrind writes its count on the
// way out. Empty when valgrind cannot be started.
std::optional<double> Instructions(XServer& Server, const std::string& Program, const std::string& Folder)
{
    const std::string Output = "--callgrind-out-file=" + Folder + "/callgrind.%p";
    char* Argv[]
        = { const_cast<char*>("valgrind"),     const_cast<char*>("--tool=callgrind"), const_cast<char*>("--quiet"),
            const_cast<char*>(Output.c_str()), const_cast<char*>(Program.c_str()),    nullptr };
    pid_t Pid = 0;
    if (posix_spawnp(&Pid, "valgrind", nullptr, nullptr, Argv, environ) != 0)
        return std::nullopt;
    Server.WaitForFirstFrame(Clock::now() + std::chrono::seconds(120));
    kill(Pid, SIGTERM);
    int Status = 0;
    waitpid(Pid, &Status, 0);
    Server.Drain(Clock::now() + std::chrono::milliseconds(50));
    const std::string File = Folder + "/callgrind." + std::to_string(Pid);
    std::ifstream Counts(File);
    std::optional<double> Total;
    for (std::string Line; std::getline(Counts, Line);) {
        if (Line.rfind("totals:", 0) == 0)
            Total = std::stod(Line.substr(7));
    }
    std::filesystem::remove(File);
    return Total;
}

double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const std::size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

bool Report(const char* Figure, double Program, double Baseline, const char* Unit, double Target)
{
    if (Program <= 0 || Baseline <= 0) {
        std::printf("%-38s not measured  MISSED\n", Figure);
        return false;
    }
    const double Ratio = Program / Baseline;
    const bool Met = Ratio <= Target;
    std::printf("%-38s bukvy %8.2f %s  baseline %8.2f %s  ratio %.3f  (target <= %.2f)  %s\n", Figure, Program, Unit,
                Baseline, Unit, Ratio, Target, Met ? "ok" : "MISSED");
    return Met;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BASELINE [RUNS [WIDGETS [STARTS]]]\n", argv[0]);
        return 2;
    }
    // The program, the baseline and, when given, the same widgets in plain Qt.
    std::vector<std::string> Programs { argv[1], argv[2] };
    if (argc > 4)
        Programs.push_back(argv[4]);
    const char* Names[] = { "bukvy", "baseline", "widgets" };
    const int Runs = argc > 3 ? std::max(7, std::atoi(argv[3])) : 9;
    const int Starts = argc > 5 ? std::max(0, std::atoi(argv[5])) : 0;
    const std::size_t Count = Programs.size();
    // Every program it starts inherits this: they draw on the X server.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    XServer Server;

    // Warm-up: libraries and font caches in memory for all.
    std::vector<Hiccups> Troubles(Count);
    for (std::size_t k = 0; k < Count; ++k)
        FullRun(Server, Programs[k], k == 0, Troubles[k]);
    std::vector<std::vector<double>> Start(Count), Resident(Count);
    for (int i = 0; i < Runs; ++i) {
        // Taking turns at going first evens out any drift.
        for (std::size_t k = 0; k < Count; ++k) {
            const std::size_t Which = (std::size_t(i) + k) % Count;
            const std::optional<Run> Result = FullRun(Server, Programs[Which], Which == 0, Troubles[Which]);
            if (!Result)
                continue;
            std::fprintf(stderr, "run %d %-8s %7.2f ms (%.2f ms on the CPU) %7.2f MiB\n", i + 1, Names[Which],
                         Result->FirstFrameMs, Result->FirstFrameCpuMs, Result->ResidentMiB);
            Start[Which].push_back(Result->FirstFrameMs);
            Resident[Which].push_back(Result->ResidentMiB);
        }
    }
    for (int i = 0; i < Starts; ++i) {
        for (std::size_t k = 0; k < Count; ++k) {
            const std::size_t Which = (std::size_t(i) + k) % Count;
            const std::optional<double> Ms
                = Taken(Troubles[Which], [&] { return MeasureStart(Server, Programs[Which]); });
            if (!Ms)
                continue;
            std::fprintf(stderr, "start %d %-8s %7.2f ms\n", i + 1, Names[Which], *Ms);
            Start[Which].push_back(*Ms);
        }
    }
    const double IdleSeconds = 5;
    std::vector<std::optional<double>> Idle(2);
    for (std::size_t k = 0; k < 2; ++k) {
        if (const std::optional<Run> Result = FullRun(Server, Programs[k], k == 0, Troubles[k], IdleSeconds))
            Idle[k] = Result->IdleCpuMs;
    }
    const std::filesystem::path Folder
        = std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
    std::filesystem::create_directories(Folder);
    std::vector<std::optional<double>> Counted(Count);
    for (std::size_t k = 0; k < Count; ++k)
        Counted[k] = Instructions(Server, Programs[k], Folder);
    std::filesystem::remove_all(Folder);

    std::printf("Start-up, median of %zu interleaved starts, and memory, median of %zu runs, on a private X server\n",
                Start[0].size(), Resident[0].size());
    bool Met = Report("start-up, exec to first painted frame", Median(Start[0]), Median(Start[1]), "ms", 1.15);
    Met &= Report("resident memory once painted and idle", Median(Resident[0]), Median(Resident[1]), "MiB", 1.05);
    if (Counted[0] && Counted[1]) {
        Met &= Report("instructions, exec to first frame", *Counted[0] / 1e6, *Counted[1] / 1e6, "M ", 1.15);
    } else {
        std::printf("%-38s not counted: valgrind could not be started\n", "instructions, exec to first frame");
        Met = false;
    }
    const bool IdleMet = Idle[0] && *Idle[0] < 20;
    std::printf("%-38s bukvy %8.2f ms  baseline %8.2f ms  (target < 20 ms)  %s\n", "CPU time over 5 idle seconds",
                Idle[0].value_or(-1), Idle[1].value_or(-1), IdleMet ? "ok" : "MISSED");
    if (Count > 2) {
        std::printf("%-38s start-up %8.2f ms, ratio %.3f; memory %8.2f MiB, ratio %.3f", "the same widgets in plain Qt",
                    Median(Start[2]), Median(Start[0]) / Median(Start[2]), Median(Resident[2]),
                    Median(Resident[0]) / Median(Resident[2]));
        if (Counted[2])
            std::printf("; %.2f M instructions, ratio %.3f", *Counted[2] / 1e6,
                        Counted[0] ? *Counted[0] / *Counted[2] : 0);
        std::printf("  (for scale, no target)\n");
    }
    for (std::size_t k = 0; k < Count; ++k) {
        if (Troubles[k].Own || Troubles[k].Retried)
            std::printf("%-38s %s: %d taken again, %d counted (see the log)\n", "starts whose first frame was off",
                        Names[k], Troubles[k].Retried, Troubles[k].Own);
    }
    const bool OwnStartsMet = Troubles[0].Own == 0;
    if (!OwnStartsMet)
        std::printf("%-38s MISSED: bukvy's first complete frame must be its settled picture\n", "bukvy's first frames");
    return Met && IdleMet && OwnStartsMet ? 0 : 1;
}

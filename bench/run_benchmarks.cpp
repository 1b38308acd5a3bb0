// Runs every benchmark of Skarvel from the folder it is built in and prints one Markdown table:
// each figure, its target and whether it holds. Exits with 1 when a figure misses its target,
// is missing, or a benchmark fails.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int startupWarmUpRuns = 3;
constexpr int startupRuns = 31;
constexpr int medianRuns = 9; // runs of each Qt Test benchmark; Qt Test reports their median

QTextStream out(stdout);

struct ProcessRun {
    double milliseconds;
    double peakMebibytes;
};

// Runs the program as a whole process, as /usr/bin/time does: wall time from before the spawn
// to after the exit, and the child's peak resident memory.
std::optional<ProcessRun> runProcess(const QString& program)
{
    const QByteArray path = program.toLocal8Bit();
    char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawnError = posix_spawn(&child, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ProcessRun{std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The start-up programs, measured together: Skarvel and its two baselines.
enum StartupProgram { skarvelProgram, textWindowProgram, emptyWindowProgram, startupProgramCount };

constexpr const char* startupExecutables[startupProgramCount] = {"startup_skarvel", "startup_text", "startup_baseline"};

struct StartupFigures {
    double milliseconds[startupProgramCount];
    double mebibytes[startupProgramCount];
    // Skarvel against each program as the median of the rounds' ratios: a round runs the three
    // back to back, so that a slow spell of the machine falls on both sides of a ratio.
    double timeRatio[startupProgramCount];
    double memoryRatio[startupProgramCount];
};

// Runs the programs in rounds, each program in turn going first.
std::optional<StartupFigures> measureStartup(const QString& folder)
{
    std::vector<double> times[startupProgramCount], memory[startupProgramCount];
    std::vector<double> timeRatios[startupProgramCount], memoryRatios[startupProgramCount];
    for (int run = -startupWarmUpRuns; run < startupRuns; ++run) {
        ProcessRun round[startupProgramCount];
        for (int turn = 0; turn < startupProgramCount; ++turn) {
            const int program = (run + startupWarmUpRuns + turn) % startupProgramCount;
            const auto measured = runProcess(folder + QString::fromLatin1(startupExecutables[program]));
            if (!measured)
                return std::nullopt;
            round[program] = *measured;
        }
        if (run < 0)
            continue;
        for (int program = 0; program < startupProgramCount; ++program) {
            times[program].push_back(round[program].milliseconds);
            memory[program].push_back(round[program].peakMebibytes);
            timeRatios[program].push_back(round[skarvelProgram].milliseconds / round[program].milliseconds);
            memoryRatios[program].push_back(round[skarvelProgram].peakMebibytes / round[program].peakMebibytes);
        }
    }
    StartupFigures figures{};
    for (int program = 0; program < startupProgramCount; ++program) {
        figures.milliseconds[program] = median(times[program]);
        figures.mebibytes[program] = median(memory[program]);
        figures.timeRatio[program] = median(timeRatios[program]);
        figures.memoryRatio[program] = median(memoryRatios[program]);
    }
    return figures;
}

// Runs a Qt Test benchmark program; its figures in microseconds by "function/tag".
std::optional<std::map<QString, double>> runQtBenchmark(const QString& program)
{
    QProcess process;
    process.start(program, {QStringLiteral("-csv"), QStringLiteral("-median"), QString::number(medianRuns)});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QTextStream(stderr) << program << " failed:\n"
                            << process.readAllStandardOutput() << process.readAllStandardError();
        return std::nullopt;
    }
    // "function","tag","WalltimeMilliseconds",per iteration,total,iterations
    static const QRegularExpression resultLine(
        QStringLiteral(R"re(^"([^"]*)","([^"]*)","WalltimeMilliseconds",([^,]+),)re"));
    std::map<QString, double> figures;
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = resultLine.match(line.trimmed());
        if (match.hasMatch())
            figures[match.captured(1) + u'/' + match.captured(2)] = match.captured(3).toDouble() * 1000;
    }
    return figures;
}

// The run queue of the machine while the benchmarks ran: figures taken beside other work
// are slower than the program is.
QString loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll().split(' ').value(0))
                                          : QStringLiteral("?");
}

QString cpuModel()
{
    QFile cpuInfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuInfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : cpuInfo.readAll().split('\n')) {
            if (line.startsWith("model name"))
                return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QStringLiteral("unknown processor");
}

class Table {
public:
    Table() { out << "| Figure | Measured | Target | Holds |\n|---|---:|---:|---|\n"; }

    void figure(const QString& name, const QString& measured)
    {
        out << "| " << name << " | " << measured << " | | |\n";
    }

    // A figure checked against its ceiling; a missing figure misses.
    void check(const QString& name, std::optional<double> measured, double ceiling, const QString& unit, int decimals)
    {
        const bool holds = measured && *measured <= ceiling;
        m_misses += holds ? 0 : 1;
        const QString shown = measured ? number(*measured, unit, decimals) : QStringLiteral("not measured");
        out << "| " << name << " | " << shown << " | ≤ " << number(ceiling, unit, decimals) << " | "
            << (holds ? "yes" : "**NO**") << " |\n";
    }

    int missed() const { return m_misses; }

    static QString number(double value, const QString& unit, int decimals)
    {
        return QString::number(value, 'f', decimals) + u' ' + unit;
    }

private:
    int m_misses = 0;
};

// Floors measured by the Qt Test benchmarks in the same run, with the same Qt and build: the
// least that any program pays for a kind of work. A figure checked against a floor is checked
// as its multiple, so that a faster or slower machine moves both alike.
enum Floor { listPickFloor, summaryFloor, faxFloor, floorCount };

struct FloorFigure {
    const char* program;
    const char* benchmark;
    const char* name;
};

constexpr FloorFigure floorFigures[floorCount] = {
    {"bench_changes", "listPickFloor/", "Floor: a plain list pick writing one label"},
    {"bench_order", "summaryFloor/", "Floor: a plain button's click laying out the summary's text"},
    {"bench_order", "faxFloor/", "Floor: a plain button's click laying out the fax's text and saving its bytes"},
};

// The Qt Test benchmarks checked as multiples of a floor, each named "function/tag" in its
// program; the figure itself is shown as well.
struct FloorRatioFigure {
    const char* program;
    const char* benchmark;
    const char* name;
    Floor floor;
    double ceilingRatio;
};

constexpr FloorRatioFigure floorRatioFigures[] = {
    {"bench_changes", "change/compressor power pick", "Change: compressor power pick", listPickFloor, 25},
    {"bench_changes", "change/condenser fan count step", "Change: condenser fan count, spin box step", listPickFloor,
     25},
    // Showing its six price labels posts an event for each, and each wakes the event loop with
    // a system call, which a virtual machine makes several times slower than bare metal; the
    // floor makes none.
    {"bench_changes", "change/AHU switch", "Change: AHU switch", listPickFloor, 40},
    {"bench_changes", "change/heating type", "Change: heating type", listPickFloor, 25},
    {"bench_order", "summary/", "Order summary written into the order window", summaryFloor, 3},
    {"bench_order", "fax/", "Fax built and saved as RTF", faxFloor, 3.5},
};

// The Qt Test benchmarks, each named "function/tag" in its program, and their ceilings in
// microseconds; those of a millisecond and more are shown in milliseconds.
struct TimedFigure {
    const char* program;
    const char* benchmark;
    const char* name;
    double ceilingMicroseconds;
};

constexpr TimedFigure timedFigures[] = {
    {"bench_history", "firstRows/", "History of 100 000 orders: first rows shown after the menu command", 100000},
    {"bench_history", "firstRowsFromDisk/", "History: first rows shown, its files out of the page cache", 100000},
    {"bench_history", "record/", "History: one order recorded", 10000},
    {"bench_history", "interfaceStalls/",
     "History: longest stall of the interface thread (typing, sorting, scrolling to the end, deleting there)", 50000},
    {"bench_history", "serverFirstRows/", "Server history of 100 000 orders: first rows shown after the menu command",
     100000},
    {"bench_history", "serverRecord/", "Server history: one order recorded", 10000},
    {"bench_history", "serverInterfaceStalls/", "Server history: longest stall of the interface thread", 50000},
    {"bench_history", "decadeFirstRows/", "Server history of 1 000 000 orders: first rows shown after the menu command",
     100000},
    {"bench_history", "decadeRecord/", "Server history of 1 000 000 orders: one order recorded", 10000},
    {"bench_history", "customersOffered/every customer's name begins so",
     "History: customers offered for a beginning of every name (\"ja\")", 50000},
    {"bench_history", "customersOffered/a company's beginning, one in six",
     "History: customers offered for a company's common beginning (\"chłodnictwo\")", 50000},
    {"bench_history", "customersOffered/one customer", "History: customers offered, one customer's beginning", 50000},
    {"bench_price_list", "load/the built-in file", "Price list: the built-in list's file loaded and checked", 5000},
    {"bench_price_list", "load/another list of the same size", "Price list: another list of the same size loaded",
     5000},
};

// A table of benchmarks ("function/" and each tag) taken together: the 95th percentile checked,
// the slowest shown.
struct PercentileFigure {
    const char* program;
    const char* function;
    const char* name;
    double ceilingMicroseconds;
};

constexpr PercentileFigure percentileFigures[] = {
    {"bench_history", "search/",
     "History: a search's answer in \"Szukaj:\" once typing pauses, 95th percentile of %1 searches", 100000},
    {"bench_history", "serverSearch/",
     "Server history: a search's answer once typing pauses, 95th percentile of %1 searches", 100000},
    {"bench_history", "decadeSearch/",
     "Server history of 1 000 000 orders: a search's answer once typing pauses, 95th percentile of %1 searches",
     200000},
};

// Skarvel against each baseline: the text window is the floor of any program that shows text.
struct StartupRatio {
    StartupProgram baseline;
    const char* baselineName;
    double timeCeiling;
    double memoryCeiling;
};

constexpr StartupRatio startupRatios[] = {
    {emptyWindowProgram, "empty window", 1.5, 1.5},
    {textWindowProgram, "text window", 1.15, 1.15},
};

constexpr const char* startupNames[startupProgramCount] = {"Skarvel", "text window", "empty window"};

using Results = std::map<QString, std::map<QString, double>>; // by program, then benchmark

// The 95th percentile of the values, the nearest rank.
double percentile95(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::ceil(0.95 * double(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

// Runs each program of floorRatioFigures and timedFigures once; a failed program counts as a
// failure.
Results runQtBenchmarks(const QString& folder, int& failures)
{
    Results results;
    const auto runOnce = [&](const char* name) {
        const QString program = QString::fromLatin1(name);
        if (results.count(program))
            return;
        const auto figures = runQtBenchmark(folder + program);
        failures += figures ? 0 : 1;
        results[program] = figures.value_or(std::map<QString, double>{});
    };
    for (const FloorRatioFigure& figure : floorRatioFigures)
        runOnce(figure.program);
    for (const TimedFigure& figure : timedFigures)
        runOnce(figure.program);
    return results;
}

// The benchmark's figure in microseconds, if its program reported it.
std::optional<double> microsecondsOf(const Results& results, const char* program, const char* benchmark)
{
    const auto figures = results.find(QString::fromLatin1(program));
    if (figures == results.end())
        return std::nullopt;
    const auto found = figures->second.find(QString::fromLatin1(benchmark));
    return found == figures->second.end() ? std::nullopt : std::optional(found->second);
}

// Below a tenth of a millisecond in microseconds, otherwise in milliseconds.
QString duration(std::optional<double> microseconds)
{
    if (!microseconds)
        return QStringLiteral("not measured");
    return *microseconds < 100 ? Table::number(*microseconds, QStringLiteral("µs"), 2)
                               : Table::number(*microseconds / 1000, QStringLiteral("ms"), 2);
}

void showStartup(Table& table, const std::optional<StartupFigures>& startup)
{
    if (startup) {
        const QString runs = QStringLiteral(" (median of %1 runs)").arg(startupRuns);
        for (int program = 0; program < startupProgramCount; ++program)
            table.figure(QStringLiteral("Start-up to first frame and out, %1").arg(QLatin1String(startupNames[program]))
                             + runs,
                         Table::number(startup->milliseconds[program], QStringLiteral("ms"), 1));
        for (int program = 0; program < startupProgramCount; ++program)
            table.figure(QStringLiteral("Peak memory, %1").arg(QLatin1String(startupNames[program])),
                         Table::number(startup->mebibytes[program], QStringLiteral("MiB"), 1));
    }
    const auto ratio = [&startup](const double(StartupFigures::*figure)[startupProgramCount], StartupProgram baseline) {
        return startup ? std::optional((*startup.*figure)[baseline]) : std::nullopt;
    };
    for (const StartupRatio& against : startupRatios) {
        const QString baseline = QLatin1String(against.baselineName);
        table.check(QStringLiteral("Start-up time, Skarvel / %1 (median of the rounds' ratios)").arg(baseline),
                    ratio(&StartupFigures::timeRatio, against.baseline), against.timeCeiling, QStringLiteral("x"), 2);
        table.check(QStringLiteral("Peak memory, Skarvel / %1").arg(baseline),
                    ratio(&StartupFigures::memoryRatio, against.baseline), against.memoryCeiling, QStringLiteral("x"),
                    2);
    }
}

// Each floor, then each figure measured against it and their ratio, checked.
void showAgainstFloors(Table& table, const Results& results)
{
    for (int floor = 0; floor < floorCount; ++floor) {
        const FloorFigure& floorFigure = floorFigures[floor];
        const auto floorMeasured = microsecondsOf(results, floorFigure.program, floorFigure.benchmark);
        table.figure(QString::fromUtf8(floorFigure.name), duration(floorMeasured));
        for (const FloorRatioFigure& figure : floorRatioFigures) {
            if (figure.floor != floor)
                continue;
            const QString name = QString::fromUtf8(figure.name);
            const auto measured = microsecondsOf(results, figure.program, figure.benchmark);
            table.figure(name, duration(measured));
            const bool both = measured && floorMeasured && *floorMeasured > 0;
            table.check(name + QStringLiteral(" / its floor"),
                        both ? std::optional(*measured / *floorMeasured) : std::nullopt, figure.ceilingRatio,
                        QStringLiteral("x"), 1);
        }
    }
}

void showTimed(Table& table, const Results& results)
{
    for (const TimedFigure& figure : timedFigures) {
        const auto& figures = results.at(QString::fromLatin1(figure.program));
        const auto found = figures.find(QString::fromLatin1(figure.benchmark));
        std::optional<double> measured;
        if (found != figures.end())
            measured = found->second;
        if (figure.ceilingMicroseconds >= 1000) {
            if (measured)
                *measured /= 1000;
            table.check(QString::fromUtf8(figure.name), measured, figure.ceilingMicroseconds / 1000,
                        QStringLiteral("ms"), 2);
        } else {
            table.check(QString::fromUtf8(figure.name), measured, figure.ceilingMicroseconds, QStringLiteral("µs"), 1);
        }
    }
}

void showPercentiles(Table& table, const Results& results)
{
    for (const PercentileFigure& figure : percentileFigures) {
        const auto found = results.find(QString::fromLatin1(figure.program));
        std::vector<double> values;
        QString slowest;
        double slowestValue = 0;
        if (found != results.end()) {
            for (const auto& [benchmark, microseconds] : found->second) {
                if (!benchmark.startsWith(QLatin1String(figure.function)))
                    continue;
                values.push_back(microseconds / 1000);
                if (microseconds / 1000 >= slowestValue) {
                    slowestValue = microseconds / 1000;
                    slowest = benchmark.mid(qsizetype(qstrlen(figure.function)));
                }
            }
        }
        const QString name = QString::fromUtf8(figure.name).arg(values.size());
        table.check(name, values.empty() ? std::nullopt : std::optional(percentile95(values)),
                    figure.ceilingMicroseconds / 1000, QStringLiteral("ms"), 2);
        if (!values.empty())
            table.figure(QStringLiteral("… the slowest (\"%1\")").arg(slowest),
                         Table::number(slowestValue, QStringLiteral("ms"), 2));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    out << "Skarvel benchmarks: Release build, QT_QPA_PLATFORM="
        << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("(unset)")) << ", " << cpuModel() << ", "
        << std::thread::hardware_concurrency() << " cores\n";
    out.flush();

    int failures = 0;
    const Results results = runQtBenchmarks(folder, failures);
    const auto startup = measureStartup(folder);
    failures += startup ? 0 : 1;
    out << "Load average (1 minute) at the end: " << loadAverage() << "\n\n";

    Table table;
    showStartup(table, startup);
    showAgainstFloors(table, results);
    showTimed(table, results);
    showPercentiles(table, results);
    out.flush();
    return failures + table.missed() > 0 ? 1 : 0;
}

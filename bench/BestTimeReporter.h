#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Shows the plain console output (so that the ratio lines printed after it start their lines)
// and keeps the fastest repetition of each benchmark, which other work on the machine disturbs least.
class BestTimeReporter : public benchmark::ConsoleReporter {
public:
    enum class Measure { RealTime, CpuTime };

    explicit BestTimeReporter(Measure measure = Measure::RealTime)
        : ConsoleReporter(OO_None), measure_(measure) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred)
                continue;
            // In seconds, whatever unit the benchmark reports in.
            double time = (measure_ == Measure::CpuTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime()) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto [it, added] = best_.try_emplace(run.run_name.function_name, time);
            if (!added && time < it->second)
                it->second = time;
        }
    }

    // Best time of `ours` divided by the best time of `baseline`; 0 when the baseline did not run.
    double Ratio(const std::string& ours, const std::string& baseline) const {
        auto o = best_.find(ours);
        auto b = best_.find(baseline);
        return o != best_.end() && b != best_.end() && b->second > 0 ? o->second / b->second : 0.0;
    }

    // How many times a second the best run of `ours` could be made; 0 when it did not run.
    double Rate(const std::string& ours) const {
        auto o = best_.find(ours);
        return o != best_.end() && o->second > 0 ? 1.0 / o->second : 0.0;
    }

    // Whether a benchmark stopped with an error.
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
    Measure measure_;
    std::map<std::string, double> best_;
};

// A goal measured as the best time of `ours` divided by the best time of `baseline`.
struct RatioGoal {
    const char* id;
    const char* ours;
    const char* baseline;
};

// A goal measured as how many times a second the best run of `ours` could be made.
struct RateGoal {
    const char* id;
    const char* ours;
};

// How the repetitions of a program's benchmarks follow each other.
enum class Order {
    // All repetitions of one benchmark, then the next benchmark's.
    Grouped,
    // Shuffled together, so that a busy spell of a shared machine falls on both sides of a ratio
    // alike.
    Interleaved,
};

// The body of a benchmark program's main: runs the benchmarks the command line selects, then prints
// one `ratio <ID> <value>` line per goal, ratios first; 1 when a benchmark stopped with an error.
inline int RunBenchmarks(int argc, char** argv, std::initializer_list<RatioGoal> goals,
                         BestTimeReporter::Measure measure = BestTimeReporter::Measure::RealTime,
                         Order order = Order::Grouped, std::initializer_list<RateGoal> rates = {}) {
    // The command line comes after the order, so that it may still choose.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (order == Order::Interleaved)
        arguments.insert(arguments.begin() + 1, interleave);
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter(measure);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const RatioGoal& goal : goals)
        std::printf("ratio %s %.3f\n", goal.id, reporter.Ratio(goal.ours, goal.baseline));
    for (const RateGoal& rate : rates)
        std::printf("ratio %s %.1f\n", rate.id, reporter.Rate(rate.ours));
    return reporter.Failed() ? 1 : 0;
}

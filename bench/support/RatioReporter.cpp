#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        auto bytesPerSecond = run.counters.find("bytes_per_second");
        if (run.run_type != Run::RT_Iteration || run.skipped || bytesPerSecond == run.counters.end()) {
            continue;
        }
        if (std::find(arguments_.begin(), arguments_.end(), run.run_name.args) == arguments_.end()) {
            arguments_.push_back(run.run_name.args);
        }
        throughput_[{run.run_name.args, run.run_name.function_name}] = bytesPerSecond->second;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-12s %-10s %14s %14s %8s\n", "argument", "variant", "MiB/s", reference_.c_str(), "ratio");
    constexpr double MIB = 1024.0 * 1024.0;
    for (const std::string& argument : arguments_) {
        auto reference = throughput_.find({argument, reference_});
        if (reference == throughput_.end()) {
            continue;
        }
        for (const auto& [key, bytesPerSecond] : throughput_) {
            const auto& [runArgument, variant] = key;
            if (runArgument != argument || variant == reference_) {
                continue;
            }
            std::printf("%-12s %-10s %14.1f %14.1f %8.3f\n", argument.c_str(), variant.c_str(),
                        bytesPerSecond / MIB, reference->second / MIB, bytesPerSecond / reference->second);
        }
    }
    std::fflush(stdout);
}

int runBenchmarksWithRatios(int argc, char** argv, std::string referenceVariant) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(referenceVariant));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

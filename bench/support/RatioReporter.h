#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by a table of ratios: for every benchmark named
// "<variant>/<argument>", its throughput (bytes per second) divided by that of
// the reference variant with the same argument, measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string referenceVariant) : reference_(std::move(referenceVariant)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string reference_;
    std::vector<std::string> arguments_;  // in the order they were first reported
    // (argument, variant) -> bytes per second
    std::map<std::pair<std::string, std::string>, double> throughput_;
};

// Runs the registered benchmarks with the ratio table against the reference
// variant; the body of every benchmark's main once its cases are registered.
int runBenchmarksWithRatios(int argc, char** argv, std::string referenceVariant);

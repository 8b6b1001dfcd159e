/*
 * Implements the seeded mutation loop: Mutate applies one to four random edits drawn from five
 * common steps plus a test's own steps, and RunFuzzLoop feeds each mutated seed input to the
 * check.
 */
#include "FuzzLoop.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestSupport.h"

namespace cvx::fuzztest {

namespace {
// Kinds 0 to 4 are the common steps; any larger kind indexes ownSteps.
constexpr std::size_t kCommonSteps = 5;
}

std::string Mutate(std::string data, std::mt19937& random, const Mutations& m) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        const std::size_t size = data.size();
        // at may equal size, so an insertion can land at the end; steps that need a byte at at
        // skip that case.
        const std::size_t at = size == 0 ? 0 : random() % (size + 1);
        const std::size_t kind = random() % (kCommonSteps + m.ownSteps.size());
        switch (kind) {
        case 0:
            if (at < size) data[at] = static_cast<char>(random() % 256);
            break;
        case 1:
            // tokens must be non-empty and longestCut and longestRepeat non-zero, because they are
            // used as divisors.
            data.insert(at, m.tokens[random() % m.tokens.size()]);
            break;
        case 2:
            if (at < size) data.erase(at, random() % m.longestCut);
            break;
        case 3:
            if (at < size) data.insert(at, data.substr(at, random() % m.longestRepeat));
            break;
        case 4:
            // Truncates at at; when at equals size, nothing changes.
            data.resize(at);
            break;
        default:
            m.ownSteps[kind - kCommonSteps](data, random);
            break;
        }
    }
    return data;
}

void SwapTwoLines(std::string& data, std::mt19937& random) {
    std::vector<std::string> lines = cvx::datafiles::testing::SplitLines(data);
    if (lines.size() > 1) {
        std::swap(lines[random() % lines.size()], lines[random() % lines.size()]);
        data = cvx::datafiles::testing::JoinLines(lines);
    }
}

void RunFuzzLoop(std::uint32_t seed, int rounds, std::span<const std::string> inputs, const Mutations& mutations,
                 const std::function<void(int round, const std::string& input)>& check) {
    std::mt19937 random(seed);
    // Stops early once the running test has a fatal failure, so one bad input does not flood the
    // log.
    for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
        check(round, Mutate(inputs[static_cast<std::size_t>(round) % inputs.size()], random, mutations));
    }
}

}  // namespace cvx::fuzztest

#pragma once
// The seeded mutation loop of the reader fuzz tests. Each round takes the
// next seed input (round r takes inputs[r % count]), changes it in one to
// four random steps and hands the result to the test's check. The same
// seed gives the same inputs on every run, so a failing round repeats.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace cvx::fuzztest {

// A step of a test's own, for what its format makes worth trying.
using MutationStep = std::function<void(std::string& data, std::mt19937& random)>;

struct Mutations {
    std::span<const std::string_view> tokens;  // inserted whole at a random place
    std::size_t longestCut = 0;                // a removed stretch is shorter
    std::size_t longestRepeat = 0;             // a repeated stretch is shorter
    // Drawn alongside the five common steps (change a byte, insert a token,
    // remove a stretch, repeat a stretch, cut the input short).
    std::span<const MutationStep> ownSteps;
};

std::string Mutate(std::string data, std::mt19937& random, const Mutations& mutations);

// Swaps two random lines (lines split and joined with "\n").
void SwapTwoLines(std::string& data, std::mt19937& random);

// Runs `rounds` rounds from `seed`; check gets the round's number and its
// input. The loop stops at the first fatal failure of the running test.
void RunFuzzLoop(std::uint32_t seed, int rounds, std::span<const std::string> inputs, const Mutations& mutations,
                 const std::function<void(int round, const std::string& input)>& check);

}  // namespace cvx::fuzztest

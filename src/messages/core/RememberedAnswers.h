#pragma once

#include <array>
#include <cstdint>

// Answers a caller keeps so that a question by number is not asked again. Nothing in the system
// writes them; AskYesNoByNumber consults them before it shows anything.
struct RememberedAnswer {
    int32_t MsgNo = 0;
    int32_t Answer = 0; // 0 none, 1 yes, any other value no
};

struct RememberedAnswerTable {
    static constexpr int Capacity = 10;
    std::array<RememberedAnswer, Capacity> Slots{};
    int32_t Count = 0;
};

extern RememberedAnswerTable RememberedAnswers;

// The remembered answer to question MsgNo (its number before the question offset): the first used
// slot of that number decides; a slot answered 0 means not remembered. Returns false when nothing is
// remembered, else true with *Yes set.
bool FindRememberedAnswer(int MsgNo, bool* Yes);

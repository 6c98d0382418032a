/*
 * Scans the used slots of the global answer table for a question number.
 */
#include "messages/core/RememberedAnswers.h"

#include <algorithm>

RememberedAnswerTable RememberedAnswers;

bool FindRememberedAnswer(int MsgNo, bool* Yes) {
    // Count is a plain public field, so clamping it to 0 to 10 keeps the index inside Slots.
    const int used = std::clamp<int>(RememberedAnswers.Count, 0, RememberedAnswerTable::Capacity);
    for (int i = 0; i < used; ++i) {
        const RememberedAnswer& slot = RememberedAnswers.Slots[static_cast<size_t>(i)];
        if (slot.MsgNo != MsgNo) continue;
        if (slot.Answer == 0) return false;
        *Yes = slot.Answer == 1;
        return true;
    }
    return false;
}

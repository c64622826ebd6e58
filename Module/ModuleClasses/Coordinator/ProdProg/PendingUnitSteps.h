#pragma once
// The loaders and checks of the data units that load no records yet. A program then holds none
// of their data, so each step answers as the unit's operation answers for a program without that
// data: nothing to load, nothing to check, success. Each step writes a trace line naming what it
// did not load or check, so that a trace shows what a check left out. Each is replaced by the
// unit's own operation when the unit comes; the road of the download around them stays as it is.
#include "platform/ErrorReport.h"
#include "platform/Trace.h"

#include <cstdint>


namespace pending {

// Tests drive the road around a pending step with this hook: it is asked with the step's name
// (and the record or slot index of a getter) and answers true when it set the step's answer.
using StepAnswer = bool (*)(const char* step, std::int32_t index, std::int32_t* answer);
inline StepAnswer& StepAnswerHook() {
    static StepAnswer hook = nullptr;
    return hook;
}

// The answer of a pending step: `empty` (that of a program without the unit's data) unless the
// hook sets another.
inline std::int32_t Answer(const char* step, std::int32_t index, std::int32_t empty) {
    std::int32_t answer = empty;
    if (StepAnswer hook = StepAnswerHook()) hook(step, index, &answer);
    return answer;
}

// Traces "<step> pending: <what>" and answers 1 (the step passed).
inline int Skip(const char* step, const char* what) {
    TracePrintf("%s pending: %s", step, what);
    return Answer(step, 0, 1) != 0 ? 1 : 0;
}

// A getter of a pending unit: the value of a program without the unit's records; answers 1.
template <class T>
int Get(const char* step, std::int32_t index, std::int32_t empty, T* value) {
    *value = static_cast<T>(Answer(step, index, empty));
    return 1;
}

}  // namespace pending

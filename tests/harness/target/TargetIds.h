#pragma once

// Control IDs of the driver's test target, shared by the target and the driver's tests.
namespace target {

constexpr int kShowButton = 101; // shows a message box, then writes which button closed it to kResult
constexpr int kEdit = 102;
constexpr int kList = 103;
constexpr int kCombo = 104;
constexpr int kCheck = 105;
constexpr int kResult = 106; // a label reporting what the target saw
constexpr int kHiddenButton = 107;
constexpr int kDisabledButton = 108;

} // namespace target

// The keyboard cursor of a row of items that is one stop of the Tab chain
// (tab headers, tab bars): the arrows move the cursor among the items that
// can be chosen, Home and End jump to either end, and Space or Return then
// chooses the item under the cursor, as a click would.
#pragma once

#include <functional>
#include <optional>

// Where key moves the cursor from current (-1 for none) among count items:
// Left or Up to the previous available item, Right or Down to the next,
// Home to the first, End to the last; current again when there is none
// further. No value when key does not move the cursor.
std::optional<int> VLKeyboardCursorTarget(int key, int current, int count, const std::function<bool(int)> &available);
// Whether key chooses the item under the cursor.
bool VLKeyboardCursorChooses(int key);

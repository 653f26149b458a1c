#include "hotkeys/KeyLabels.h"

#include <algorithm>

namespace norvi {

namespace {

using enum KeyCode;

struct KeyLabel {
    KeyCode key;
    const char* text;
};

// clang-format off
constexpr KeyLabel kLabels[]{
    {a, "A"}, {s, "S"}, {d, "D"}, {f, "F"}, {h, "H"}, {g, "G"}, {z, "Z"}, {x, "X"}, {c, "C"}, {v, "V"},
    {b, "B"}, {q, "Q"}, {w, "W"}, {e, "E"}, {r, "R"}, {y, "Y"}, {t, "T"}, {one, "1"}, {two, "2"},
    {three, "3"}, {four, "4"}, {six, "6"}, {five, "5"}, {equal, "="}, {nine, "9"}, {seven, "7"},
    {minus, "-"}, {eight, "8"}, {zero, "0"}, {rightBracket, "]"}, {o, "O"}, {u, "U"}, {leftBracket, "["},
    {i, "I"}, {p, "P"}, {l, "L"}, {j, "J"}, {quote, "'"}, {k, "K"}, {semicolon, ";"}, {backslash, "\\"},
    {comma, ","}, {slash, "/"}, {n, "N"}, {m, "M"}, {period, "."}, {grave, "`"},
    {keypadDecimal, "Keypad ."}, {keypadMultiply, "Keypad *"}, {keypadPlus, "Keypad +"},
    {keypadClear, "Keypad Clear"}, {keypadDivide, "Keypad /"}, {keypadEnter, "Keypad Enter"},
    {keypadMinus, "Keypad -"}, {keypadEquals, "Keypad ="}, {keypad0, "Keypad 0"}, {keypad1, "Keypad 1"},
    {keypad2, "Keypad 2"}, {keypad3, "Keypad 3"}, {keypad4, "Keypad 4"}, {keypad5, "Keypad 5"},
    {keypad6, "Keypad 6"}, {keypad7, "Keypad 7"}, {keypad8, "Keypad 8"}, {keypad9, "Keypad 9"},
    {returnKey, "Return"}, {tab, "Tab"}, {space, "Space"}, {deleteKey, "Delete"}, {escape, "Esc"},
    {command, "Command"}, {rightCommand, "Right Command"}, {shift, "Shift"}, {capsLock, "Caps Lock"},
    {option, "Option"}, {control, "Control"}, {rightShift, "Right Shift"}, {rightOption, "Right Option"},
    {rightControl, "Right Control"}, {function, "Fn"}, {f17, "F17"}, {volumeUp, "Volume Up"},
    {volumeDown, "Volume Down"}, {mute, "Mute"}, {f18, "F18"}, {f19, "F19"}, {f20, "F20"}, {f5, "F5"},
    {f6, "F6"}, {f7, "F7"}, {f3, "F3"}, {f8, "F8"}, {f9, "F9"}, {f11, "F11"}, {f13, "F13"}, {f16, "F16"},
    {f14, "F14"}, {f10, "F10"}, {f12, "F12"}, {f15, "F15"}, {help, "Help"}, {home, "Home"},
    {pageUp, "Page Up"}, {forwardDelete, "Forward Delete"}, {f4, "F4"}, {end, "End"}, {f2, "F2"},
    {pageDown, "Page Down"}, {f1, "F1"}, {leftArrow, "←"}, {rightArrow, "→"}, {downArrow, "↓"},
    {upArrow, "↑"},
};
// clang-format on

} // namespace

QString displayLabel(KeyCode key)
{
    const auto* label = std::ranges::find(kLabels, key, &KeyLabel::key);
    return label == std::end(kLabels) ? QString() : label->text;
}

} // namespace norvi

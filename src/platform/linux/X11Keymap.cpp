#include "platform/linux/X11Keymap.h"

#include <X11/keysym.h>

#include <algorithm>
#include <span>

namespace norvi {

namespace {

using enum KeyCode;

struct Meaning {
    quint32 number;
    KeyCode key;
};

// clang-format off
constexpr Meaning kModifierSymbols[]{
    {XK_Shift_L, shift}, {XK_Shift_R, rightShift}, {XK_Control_L, control}, {XK_Control_R, rightControl},
    {XK_Alt_L, option}, {XK_Alt_R, rightOption}, {XK_ISO_Level3_Shift, rightOption},
    {XK_Super_L, function}, {XK_Super_R, rightCommand}, {XK_Caps_Lock, capsLock},
};

/// By the kernel's key numbers, to which the X server adds 8.
constexpr Meaning kPlaces[]{
    {9, escape}, {10, one}, {11, two}, {12, three}, {13, four}, {14, five}, {15, six}, {16, seven},
    {17, eight}, {18, nine}, {19, zero}, {20, minus}, {21, equal}, {22, deleteKey}, {23, tab}, {24, q},
    {25, w}, {26, e}, {27, r}, {28, t}, {29, y}, {30, u}, {31, i}, {32, o}, {33, p}, {34, leftBracket},
    {35, rightBracket}, {36, returnKey}, {38, a}, {39, s}, {40, d}, {41, f}, {42, g}, {43, h}, {44, j},
    {45, k}, {46, l}, {47, semicolon}, {48, quote}, {49, grave}, {51, backslash}, {52, z}, {53, x}, {54, c},
    {55, v}, {56, b}, {57, n}, {58, m}, {59, comma}, {60, period}, {61, slash}, {63, keypadMultiply},
    {65, space}, {67, f1}, {68, f2}, {69, f3}, {70, f4}, {71, f5}, {72, f6}, {73, f7}, {74, f8}, {75, f9},
    {76, f10}, {77, keypadClear}, {79, keypad7}, {80, keypad8}, {81, keypad9}, {82, keypadMinus},
    {83, keypad4}, {84, keypad5}, {85, keypad6}, {86, keypadPlus}, {87, keypad1}, {88, keypad2},
    {89, keypad3}, {90, keypad0}, {91, keypadDecimal}, {95, f11}, {96, f12}, {104, keypadEnter},
    {106, keypadDivide}, {110, home}, {111, upArrow}, {112, pageUp}, {113, leftArrow}, {114, rightArrow},
    {115, end}, {116, downArrow}, {117, pageDown}, {118, help}, {119, forwardDelete}, {121, mute},
    {122, volumeDown}, {123, volumeUp}, {125, keypadEquals}, {191, f13}, {192, f14}, {193, f15}, {194, f16},
    {195, f17}, {196, f18}, {197, f19}, {198, f20},
};
// clang-format on

std::optional<KeyCode> lookUp(std::span<const Meaning> table, quint32 number)
{
    const auto found = std::ranges::find(table, number, &Meaning::number);
    return found == table.end() ? std::nullopt : std::optional(found->key);
}

} // namespace

X11Keymap::X11Keymap(X11Connection& connection)
{
    if (!connection.isOpen())
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    const auto reply = connection.ask(xcb_get_keyboard_mapping, xcb_get_keyboard_mapping_reply,
                                      setup->min_keycode, setup->max_keycode - setup->min_keycode + 1);
    if (!reply)
        return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    m_symbols = {symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get())};
    m_firstKey = setup->min_keycode;
    m_columns = reply->keysyms_per_keycode;
}

std::optional<KeyCode> X11Keymap::keyCodeOf(xcb_keycode_t key) const
{
    const std::optional<KeyCode> modifier = lookUp(kModifierSymbols, symbolOf(key, 0));
    return modifier ? modifier : lookUp(kPlaces, key);
}

std::optional<xcb_keycode_t> X11Keymap::keyFor(xcb_keysym_t symbol, int layout) const
{
    // Only the first two layouts have fixed columns, two each.
    if (layout > 1)
        return std::nullopt;
    for (int key = m_firstKey; key <= std::numeric_limits<xcb_keycode_t>::max(); ++key) {
        if (symbolOf(key, 2 * layout) == symbol)
            return key;
    }
    return std::nullopt;
}

xcb_keysym_t X11Keymap::symbolOf(int key, int column) const
{
    return column < m_columns ? m_symbols.value((key - m_firstKey) * m_columns + column) : XCB_NO_SYMBOL;
}

} // namespace norvi

/*
 * Named integer key codes to compare against a key event's code; the struct holds only
 * compile-time constants and is never instanced.
 */
#pragma once

namespace flash::ui {

// Key codes as the framework reports them; letters use their upper-case
// character codes.
struct Keyboard {
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    // END, HOME and the four arrows form the run 35 to 40, in this order.
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int DELETE = 46;
    // Only these letters have names; any other letter is its upper-case character code, as A is
    // 65.
    static constexpr int A = 65;
    static constexpr int C = 67;
    static constexpr int F = 70;
    static constexpr int K = 75;
    static constexpr int V = 86;
    static constexpr int Z = 90;
};

}  // namespace flash::ui

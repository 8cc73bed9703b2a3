// The kinds of units a window description can hold, and a label's alignment.
#pragma once

enum class UnitKind {
    EditBox,
    Label,
    Button,
    GroupBox,
    CheckBox,
    TabControl,
    ListView,
    FileDialog, // no window of its own until it is shown
};

enum class Align { None, Left, Centre, Right };

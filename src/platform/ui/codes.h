#pragma once

// The codes that kit properties take, named as the classic toolkit names them. The values are
// the classic ones, so a form described with numbers reads the same with names.
namespace ui {

// Alignment of a caption or text: Label, TextBox, CheckBox, OptionButton.
enum TextAlign : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
// BorderStyle of a form (no border and no title bar, fixed single, sizable) and of a control
// (none, fixed single).
enum BorderKind : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2 };
// BackStyle of a label: its container shows through, or it fills with its BackColor.
enum BackKind : int { vbTransparent = 0, vbOpaque = 1 };
// WindowState of a form.
enum WindowKind : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// StartUpPosition of a form: where its Left and Top put it, centred on its owner, or centred on
// the screen.
enum StartUpKind : int { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };
// MultiSelect of a list box.
enum MultiSelectKind : int { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };
// Style of a command button: a standard face, or its BackColor and picture.
enum ButtonKind : int { vbButtonStandard = 0, vbButtonGraphical = 1 };
// Style of a combo box.
enum ComboKind : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
// SelectionMode and FillStyle of a grid.
enum GridSelection : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum GridFill : int { flexFillSingle = 0, flexFillRepeat = 1 };
// Kind, FillStyle and BorderStyle of a shape.
enum ShapeKind : int {
    vbShapeRectangle = 0,
    vbShapeSquare = 1,
    vbShapeOval = 2,
    vbShapeCircle = 3,
    vbShapeRoundedRectangle = 4,
    vbShapeRoundedSquare = 5
};
enum ShapeFill : int {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine = 2,
    vbVerticalLine = 3,
    vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5,
    vbCross = 6,
    vbDiagonalCross = 7
};
enum ShapeBorder : int {
    vbBSTransparent = 0,
    vbBSSolid = 1,
    vbBSDash = 2,
    vbBSDot = 3,
    vbBSDashDot = 4,
    vbBSDashDotDot = 5,
    vbBSInsideSolid = 6
};

} // namespace ui

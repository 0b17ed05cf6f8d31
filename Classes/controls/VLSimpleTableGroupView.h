// The content of a group row in the small tables of dialogs and print
// settings: it never switches to the light-on-dark look of a selected row, so
// a group title stays readable whatever is selected.
#pragma once

class QStyleOptionViewItem;

class VLSimpleTableGroupView
{
public:
    // Turns a selected (dark) look of the item into the plain (light) one;
    // other states pass unchanged.
    static void keepLightBackgroundStyle(QStyleOptionViewItem &option);
};

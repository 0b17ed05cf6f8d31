// What a popover tells its owner about showing and closing. Every operation
// is optional; popoverShouldClose answers false to keep the popover open.
#pragma once

class VLPopover;

class VLPopoverDelegate
{
public:
    virtual ~VLPopoverDelegate() = default;
    virtual void popoverWillShow(VLPopover *) {}
    virtual void popoverDidShow(VLPopover *) {}
    virtual bool popoverShouldClose(VLPopover *) { return true; }
    virtual void popoverWillClose(VLPopover *) {}
    virtual void popoverDidClose(VLPopover *) {}
};

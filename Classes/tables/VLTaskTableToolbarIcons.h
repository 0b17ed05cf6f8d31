// The small images of the entry tables' mini toolbar buttons and of their
// dragged rows (a task, a resource of each type), drawn as silhouettes in the
// secondary text colour at 16 points for scale 1 and 2.
#pragma once

class QIcon;

enum class VLEntryTableGlyph {
    New,
    Indent,
    Outdent,
    Link,
    Unlink,
    AssignResource,
    RemoveResource,
    ReplaceResource,
    GoTo,
    Split,
    Search,
    Gear,
    Task,
    WorkResource,
    MaterialResource,
    CostResource,
};

QIcon VLEntryTableGlyphIcon(VLEntryTableGlyph glyph);

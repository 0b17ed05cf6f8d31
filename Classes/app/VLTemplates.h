// Templates new plans start from. Three standard templates are built into the
// plan itself (a calendar and working times, set up by
// VLProject::initValuesForStandardTemplate); user templates are native
// template files in the user templates folder, each with a PNG thumbnail of
// the same name beside it. The document controller forwards its thumbnail
// and take-over operations here; the chooser, its tiles and the preferences
// use the naming and file rules below.
//
// A template's name becomes a file name, so a name the user gives is checked
// before any file is touched: no separators, no leading dot, no "..", no
// control characters, and none of the standard names (a new plan from such a
// name would silently come from the built-in template). A user template whose
// name begins like a standard one ("VLTemplate…") stays reachable because
// pathForTemplateName looks in the user templates folder first.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace VLTemplates {

inline constexpr int thumbnailWidth = 680;
inline constexpr int thumbnailHeight = 520;
inline const QString templateExtension = QStringLiteral("vlt3");
inline const QString thumbnailExtension = QStringLiteral("png");

// "VLTemplateStandard", "VLTemplate24Hours", "VLTemplateNightShift".
const QStringList &standardTemplates();
bool isStandardTemplate(const QString &name);
// The text shown for a template: a standard name's text in the standard
// string table, a user template's name as it is.
QString captionForTemplateName(const QString &name);

// A white 680 × 520 picture with the source drawn across its full width at
// its own proportions from the top, squeezed to 520 high when it is taller.
QImage makeThumbnail(const QImage &source);
// The picture of a template without a stored preview ("VLTemplatePreview"):
// a sketch of a plan sheet. For a standard template it names the calendar and
// the working hours of a plan made from that template.
QImage templatePreviewImage(const QString &standardTemplateName = QString());

// The user templates folder: the document controller's, else the one the
// shell set at start.
QString userTemplatesFolder();

// Whether a name can be a user template's name (see the header comment).
bool isAcceptableUserTemplateName(const QString &name);
// folder/name.vlt3 and the thumbnail beside a template file.
QString userTemplatePath(const QString &folder, const QString &name);
QString thumbnailPathForTemplatePath(const QString &templatePath);
// The file a new plan is read from: none for a standard template, the user
// template of that name when the folder holds one, else the application's
// own templates (templatePathForName).
QString pathForTemplateName(const QString &name, const QString &userTemplatesFolder);
// The first of "name", "name 1", "name 2", … that is acceptable and has no
// template file in the folder, as a path there. A name that cannot be a
// template's name (a leading dot, a standard name, nothing left) is first
// made into one.
QString uniqueUserTemplatePath(const QString &folder, const QString &proposedName);

// Whether the chooser offers the file as a template: its header and
// properties can be read (a cheap look; the plan itself is read when the
// template is chosen).
bool isReadableTemplateFile(const QString &templatePath);
// The thumbnail of a template file: its stored preview made into a
// thumbnail; a null image when the file has none or cannot be read, and
// *readable says which of the two.
QImage thumbnailOfTemplateFile(const QString &templatePath, bool *readable = nullptr);
// Writes image as the PNG thumbnail of the template file, atomically.
bool writeThumbnail(const QImage &image, const QString &templatePath);

// Copies a template file into the folder under a free name and writes its
// thumbnail (its stored preview, else the preview sketch). Answers the new
// file's path, or an empty text with *errorText set when the copy failed
// (nothing is then left in the folder).
QString takeOverTemplateFile(const QString &sourcePath, const QString &folder, QString *errorText = nullptr);
// The document controller's take-over of an opened template file: the copy
// above, then the chooser window opens on the new template with its caption
// in editing. A failure is told to the user. Answers the new path or empty.
QString addTemplateToTemplateChooser(const QString &sourcePath);

// Renames a user template's file and thumbnail. False (and nothing changed)
// when the new name is not acceptable, or a template of that name exists, or
// the file cannot be moved; the thumbnail follows when it can.
bool renameUserTemplate(const QString &folder, const QString &oldName, const QString &newName);
// Removes the template file and its thumbnail where they exist.
void deleteUserTemplate(const QString &folder, const QString &name);
// The default template setting follows a renamed user template (newName)
// or falls back to the standard template when it was deleted (empty).
void defaultTemplateDidMove(const QString &oldName, const QString &newName);

} // namespace VLTemplates

// One task or resource as one line of delimited text (CSV and tab-separated
// files, pasted rows), in both directions, steered by the import and export
// options (VLImportExportOptions): the field mapping names the column of
// each field, the delimiter and qualifier quote the fields, and the date,
// time and number settings give the forms of dates and numbers.
//
// Numbers are written without digit grouping, so that every value reads back
// as it was written; a field that maps to no column is written empty, so that
// data lines keep the fields of the header line.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

class VLResource;
class VLTask;

namespace VLTextLines
{

// The date and time format of the options, in the directives of the date
// library: day, month and year in the options' order and with their
// delimiter, then " %H", the time delimiter and "%m" (%d.%M.%Y %H:%m).
QString dateFormatWithOptions(const QVariantMap &options);
// The options' field delimiter; ";" when none is given.
QString delimiterWithOptions(const QVariantMap &options);

// The header line: each mapped column identifier quoted like a text, an
// empty field for a field that maps to no column; ends with CR LF.
QString headerLineWithOptions(const QVariantMap &options);

// One line ending with CR LF. A blank row writes empty fields.
QString textRepresentationWithOptions(const VLTask &task, const QVariantMap &options);
QString textRepresentationWithOptions(const VLResource &resource, const QVariantMap &options);

// Fills the entry from one line (without its line end): true when at least
// one field was accepted. A line whose field count differs from the mapping,
// or of which no field is accepted, leaves the entry as it was. The project
// of the entry is told of the change; with IsPaste the change is one undo
// step.
bool loadTextRepresentation(VLTask &task, const QString &line, const QVariantMap &options);
bool loadTextRepresentation(VLResource &resource, const QString &line, const QVariantMap &options);

} // namespace VLTextLines

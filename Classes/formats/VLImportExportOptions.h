// The options dictionary that steers every export of a project and every
// import or paste of tasks and resources from delimited text. The export
// sheet and the text import sheet build it when they end; it then travels
// unchanged to the writers and readers, and nobody keeps it afterwards.
//
// Keys and the type of their values (a QVariantMap):
//   FileExtension   QString, lower case: "mpp" "xml" "csv" "ics" "opml"
//                   "tiff" "bmp" "gif" "jpg" "png" "pdf"
//   FileFormat      int: MPP version menu index (0 MPP2003 ... 3 MPP2013) or
//                   XML flavour index (0 XMLProject, 1 XMLPrimaveraP6)
//   ExportType      int: 0 all, 1 visible, 3 selected entries (2 reads as 1)
//   SelectedEntries VLIndexSet of visible rows
//   iCalTasks       int: 0 automatic, 1 timed events, 2 all-day events
//   iCalResources   int: -1 all resources, else a resource ID
//   IncludeHeader, FourDigitYear, LeadingZeros, IsPaste   bool
//   TextDelimiter, TextQualifier, DateDelimiter, TimeDelimiter,
//   DecimalSymbol   QString
//   TextEncoding    uint: the platform's encoding numbers (4 UTF-8, 30 Mac OS Roman)
//   DateOrder       int: 0 MDY, 1 DMY, 2 YMD
//   EntryType       int: 0 tasks, 1 resources
//   FieldMappings   QVariantList of column identifiers (QString); a null
//                   QVariant marks a text field that is not imported
//   VLMappingInfoPdfPageLayout  int: 1 print settings, 2 one page
#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <set>

inline const QString VLMappingInfoFileExtensionKey = QStringLiteral("FileExtension");
inline const QString VLMappingInfoFileFormatKey = QStringLiteral("FileFormat");
inline const QString VLMappingInfoExportTypeKey = QStringLiteral("ExportType");
inline const QString VLMappingInfoSelectedEntriesKey = QStringLiteral("SelectedEntries");
inline const QString VLMappingInfoICalTasksKey = QStringLiteral("iCalTasks");
inline const QString VLMappingInfoICalResourcesKey = QStringLiteral("iCalResources");
inline const QString VLMappingInfoIncludeHeaderKey = QStringLiteral("IncludeHeader");
inline const QString VLMappingInfoTextDelimiterKey = QStringLiteral("TextDelimiter");
inline const QString VLMappingInfoTextEncodingKey = QStringLiteral("TextEncoding");
inline const QString VLMappingInfoTextQualifierKey = QStringLiteral("TextQualifier");
inline const QString VLMappingInfoDateOrderKey = QStringLiteral("DateOrder");
inline const QString VLMappingInfoDateDelimiterKey = QStringLiteral("DateDelimiter");
inline const QString VLMappingInfoFourDigitYearKey = QStringLiteral("FourDigitYear");
inline const QString VLMappingInfoDateLeadingZerosKey = QStringLiteral("LeadingZeros");
inline const QString VLMappingInfoTimeDelimiterKey = QStringLiteral("TimeDelimiter");
inline const QString VLMappingInfoDecimalSymbolKey = QStringLiteral("DecimalSymbol");
inline const QString VLMappingInfoIsPasteKey = QStringLiteral("IsPaste");
inline const QString VLMappingInfoEntryTypeKey = QStringLiteral("EntryType");
inline const QString VLMappingInfoFieldMappingListKey = QStringLiteral("FieldMappings");
inline const QString VLMappingInfoPdfPageLayoutKey = QStringLiteral("VLMappingInfoPdfPageLayout");

// An index set of rows, as the SelectedEntries value.
using VLIndexSet = std::set<qint64>;
Q_DECLARE_METATYPE(VLIndexSet)

// Reading the dictionary with the readers' fallbacks for absent keys.
namespace VLImportExportOptions
{

enum ExportType : int { ExportAll = 0, ExportVisible = 1, ExportSelected = 3 };
enum EntryType : int { EntryTasks = 0, EntryResources = 1 };
enum DateOrder : int { DateOrderMDY = 0, DateOrderDMY = 1, DateOrderYMD = 2 };
enum PdfPageLayout : int { PdfPrintSettings = 1, PdfSinglePage = 2 };
constexpr unsigned VLUTF8StringEncoding = 4;
constexpr unsigned VLMacOSRomanStringEncoding = 30;

// ExportType: absent reads as all entries; 2 (never written) and any other
// value but 0 and 3 read as the visible entries.
ExportType exportType(const QVariantMap &options);
// SelectedEntries: absent or empty means no restriction.
VLIndexSet selectedEntries(const QVariantMap &options);
void setSelectedEntries(QVariantMap &options, const VLIndexSet &rows);
// Which rows of the visible list an export writes: every index of a list of
// `visibleCount` rows for ExportAll and ExportVisible (the caller picks the
// list), and for ExportSelected those of the selection, or all of them when
// the selection is empty.
QList<qint64> exportedRows(const QVariantMap &options, qint64 visibleCount);
QString fileExtension(const QVariantMap &options);
// Text options with their fallbacks: the double quote for an absent or empty
// qualifier, YES for FourDigitYear and LeadingZeros, UTF-8 for the encoding,
// and the locale's separators for the date, time and decimal symbols.
QString textQualifier(const QVariantMap &options);
bool fourDigitYear(const QVariantMap &options);
bool leadingZeros(const QVariantMap &options);
unsigned textEncoding(const QVariantMap &options);
QString dateDelimiter(const QVariantMap &options);
QString timeDelimiter(const QVariantMap &options);
QString decimalSymbol(const QVariantMap &options);
// The locale's date order when absent.
DateOrder dateOrder(const QVariantMap &options);
bool isPaste(const QVariantMap &options);
// The export sheet's replacements of display-only task columns by the
// column that holds their value; other identifiers are answered unchanged.
QString exportedColumnIdentifier(const QString &identifier);
// The FieldMappings list; each entry an identifier or a null QString for a
// field that is not imported.
QList<QString> fieldMappings(const QVariantMap &options);

} // namespace VLImportExportOptions

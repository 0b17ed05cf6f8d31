// One indicator of a row header: its type picks the small image the header
// shows, its text is the tooltip. The owners build these afresh whenever a
// row is drawn and register no undo for them.
#pragma once

#include "VLCoding.h"

#include <QtCore/QString>
#include <QtGui/QImage>

inline const QString VLEntryStateInfoDataInfoStringKey = QStringLiteral("InfoString");
inline const QString VLEntryStateInfoDataInfoColumnTypeKey = QStringLiteral("InfoColumnType");

// Indicator types.
enum VLEntryStateInfoType : qint32 {
    VLEntryStateInfoNone = -1,
    VLEntryStateInfoError = 0,
    VLEntryStateInfoWarning = 1,
    VLEntryStateInfoConstraint = 2,
    VLEntryStateInfoCustomWorkingTime = 3,
    VLEntryStateInfoCheckMark = 4,
    VLEntryStateInfoNotes = 5,
    VLEntryStateInfoResources = 6,
    VLEntryStateInfoAttachment = 7,
    VLEntryStateInfoAttachmentBroken = 8,
    VLEntryStateInfoRecurring = 9,
    VLEntryStateInfoCustomStyle = 10,
};

class VLEntryStateInfoData : public VLCoding
{
public:
    VLEntryStateInfoData() = default;
    VLEntryStateInfoData(qint32 type, const QString &infoString)
        : m_infoString(infoString)
        , m_type(type)
    {
    }

    QString infoString() const { return m_infoString; }
    void setInfoString(const QString &infoString) { m_infoString = infoString; }
    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }
    // The image of the type, shared by every indicator of that type; a null
    // image for -1 and for unknown types.
    QImage image() const { return imageForType(m_type); }
    static QImage imageForType(qint32 type);
    // The name the image of a type goes by ("ErrorIcon", …); empty for none.
    static QString imageNameForType(qint32 type);

    QString archiveClassName() const override { return QStringLiteral("VLEntryStateInfoData"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    QString m_infoString;
    qint32 m_type = VLEntryStateInfoNone;
};

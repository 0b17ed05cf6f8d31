#include "VLLegacyFileFormat.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLException.h"
#include "VLProject.h"
#include "ZAKeyedUnarchiver.h"

QString VLLegacyFileFormat::typeIdentifier() const
{
    return m_isTemplate ? VLLegacyTemplateType : VLLegacyProjectType;
}

QStringList VLLegacyFileFormat::extensions() const
{
    return { m_isTemplate ? QStringLiteral("vlt") : QStringLiteral("vlp") };
}

bool VLLegacyFileFormat::readProject(VLProject &project, const QByteArray &data, VLError *error) const
{
    try {
        return project.loadVLPFile(data, m_isTemplate, error);
    } catch (const VLException &exception) {
        project.clearAllData();
        if (error) {
            *error = exception.name() == ZAKeyedUnarchiver::beyondBudgetExceptionName
                ? VLError::withReason(exception.reason())
                : VLFileFormat::corruptFileError();
        }
        return false;
    }
}

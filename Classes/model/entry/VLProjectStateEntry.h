// One line of the project's error or warning list, made by the entries after
// each recalculation and listed by the messages panel.
#pragma once

#include <QtCore/QString>

class VLEntry;

class VLProjectStateEntry
{
public:
    VLEntry *entry() const { return m_entry; }
    // Not owned: the list is rebuilt by every recalculation.
    void setEntry(VLEntry *entry) { m_entry = entry; }
    QString message() const { return m_message; }
    void setMessage(const QString &message) { m_message = message; }
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double rowHeight) { m_rowHeight = rowHeight; }

private:
    VLEntry *m_entry = nullptr;
    QString m_message;
    double m_rowHeight = 35.0;
};

// One raw page of a print layout, made by the print view that lays the pages
// out: its area in the view's content coordinates and the entries (rows,
// boxes) that fall on it.
#pragma once

#include <QtCore/QRectF>

#include <vector>

class VLEntry;

class VLPrintPage
{
public:
    VLPrintPage() = default;
    VLPrintPage(const QRectF &pageRect, bool isTable)
        : m_pageRect(pageRect)
        , m_isTable(isTable)
    {
    }

    const QRectF &pageRect() const { return m_pageRect; }
    void setPageRect(const QRectF &rect) { m_pageRect = rect; }
    std::vector<VLEntry *> &entries() { return m_entries; }
    const std::vector<VLEntry *> &entries() const { return m_entries; }
    void addEntry(VLEntry *entry) { m_entries.push_back(entry); }
    // Pages holding table columns always print.
    bool isTable() const { return m_isTable; }
    void setIsTable(bool isTable) { m_isTable = isTable; }
    bool isEmpty() const { return !m_isTable && m_entries.empty(); }

private:
    QRectF m_pageRect;
    std::vector<VLEntry *> m_entries; // not owned
    bool m_isTable = false;
};

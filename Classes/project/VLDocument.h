// The document a project belongs to, as the model sees it: whether a file is
// being read into it and which view it shows. The application shell's window
// and file handling build on this.
#pragma once

class VLContentViewDisplayConfig;

class VLDocument
{
public:
    VLDocument() = default;
    virtual ~VLDocument() = default;
    VLDocument(const VLDocument &) = delete;
    VLDocument &operator=(const VLDocument &) = delete;

    // False while a file is read into the document, true otherwise.
    bool didFinishLoading() const { return m_didFinishLoading; }
    void setDidFinishLoading(bool finished) { m_didFinishLoading = finished; }

    // The display configuration of the view the window shows; not owned (the
    // project keeps its configurations).
    VLContentViewDisplayConfig *currentConfig() const { return m_currentConfig; }
    void setCurrentConfig(VLContentViewDisplayConfig *config) { m_currentConfig = config; }

private:
    VLContentViewDisplayConfig *m_currentConfig = nullptr;
    bool m_didFinishLoading = true;
};

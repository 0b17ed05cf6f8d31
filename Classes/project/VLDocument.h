// The document a project belongs to, as the model sees it: whether a file is
// being read into it. Which view it shows is the project's (currentViewName).
// The application shell's window and file handling build on this.
#pragma once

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

private:
    bool m_didFinishLoading = true;
};

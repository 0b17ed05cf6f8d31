// The document a project belongs to, as the model sees it: whether a file is
// being read into it. Which view it shows is the project's (currentViewName).
// The application shell's window and file handling build on this.
#pragma once

#include <QtGui/QImage>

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

    // The preview picture a save stores with the file: while the print
    // preview is shown, the project keeps the picture it stored last;
    // otherwise the window renders what it shows of the current view. A
    // document without a window has no picture.
    virtual bool isPrintPreviewActive() const { return false; }
    virtual QImage imageRepresentationOfVisibleArea() const { return QImage(); }

private:
    bool m_didFinishLoading = true;
};

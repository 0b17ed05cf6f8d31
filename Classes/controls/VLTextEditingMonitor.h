// Text editing anywhere in the application, as two notifications of the
// default notification centre: did-begin when an editable text control takes
// the keyboard focus, did-end when it gives it up (or when Tab or Shift+Tab
// is about to take it away, so that what the edit locked is back before the
// focus moves on). The notification's object is the text control. Our own
// field editors may post the same names.
#pragma once

#include <QtCore/QString>

#include <functional>

inline const QString VLTextDidBeginEditingNotification = QStringLiteral("VLTextDidBeginEditingNotification");
inline const QString VLTextDidEndEditingNotification = QStringLiteral("VLTextDidEndEditingNotification");

class VLTextEditingMonitor
{
public:
    // Starts translating focus changes into the two notifications; once per
    // application, later calls do nothing. Needs a QApplication.
    static void install();
    // Installs the monitor and calls the two blocks on every begin and end of
    // an edit until removeObserversWithOwner(owner) on the default centre.
    static void observe(const void *owner, std::function<void()> didBegin, std::function<void()> didEnd);
};

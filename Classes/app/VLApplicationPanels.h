// Joins the application-wide windows to the one document controller: the
// template chooser for New, the take-over of opened template files, the news
// feed with its window (which opens itself when newer news arrives) and the
// translations of the language chosen in the preferences. The program and
// the tests that drive the whole application start the same way.
#pragma once

class QCoreApplication;
class VLDocumentController;

void VLConnectApplicationPanels(QCoreApplication &application, VLDocumentController &controller);
// Closes the application-wide windows at the end of the run.
void VLReleaseApplicationPanels();

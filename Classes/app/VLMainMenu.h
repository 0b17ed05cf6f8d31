// The menu bar of a document window: the application's fixed commands (new,
// open, recent files, save, save as, revert, close, quit; undo and redo;
// preferences; about and news) and the window's own commands (panels, views,
// pane focus) under the menus that name them. The parts that follow the
// plan (views with their tables, filters, sorting, baselines) join the same
// menus.
#pragma once

#include <QList>

class QAction;
class QMainWindow;
class VLProjectDocument;

// Gives window a menu bar for document. windowActions are the window's own
// commands, already carrying their shortcuts; they are listed, not copied.
void VLInstallMainMenu(VLProjectDocument &document, QMainWindow *window, const QList<QAction *> &windowActions);

// What the news and feedback tests share: a tiny HTTP server on 127.0.0.1
// that answers every request with one scripted response and keeps the
// requests, and a scripted stand-in for the document controller's services.
#pragma once

#include "VLDefaults.h"
#include "VLShellServices.h"
#include "VLUserDefaults.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <memory>

class NewsTestHttpServer
{
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    NewsTestHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    handle(socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString &path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void setResponse(int status, const QByteArray &body, const QByteArray &contentType = "application/rss+xml")
    {
        m_status = status;
        m_body = body;
        m_contentType = contentType;
    }
    const QList<Request> &requests() const { return m_requests; }
    // Runs the event loop until n requests arrived or the time is up.
    bool waitForRequests(int n, int milliseconds = 5000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (m_requests.size() < n && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_requests.size() >= n;
    }

private:
    void handle(QTcpSocket *socket, QByteArray &buffer)
    {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.clear();
        m_requests.append(request);
        QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + " Scripted\r\nContent-Type: " + m_contentType
                              + "\r\nContent-Length: " + QByteArray::number(m_body.size())
                              + "\r\nConnection: close\r\n\r\n" + m_body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_contentType;
    QList<Request> m_requests;
};

// The document controller as the panels see it: settings in a file of a
// temporary folder and, when given, a main window.
class NewsTestShellServices : public VLShellServices
{
public:
    NewsTestShellServices()
        : m_defaults(m_folder.filePath(QStringLiteral("settings.ini")))
    {
        m_defaults.registerDefaults(VLStandardDefaults());
        VLShellServices::setShared(this);
    }
    ~NewsTestShellServices() override { VLShellServices::setShared(nullptr); }

    VLUserDefaults &userDefaults() override { return m_defaults; }
    QString supportFolderPath() const override { return m_folder.path(); }
    QString userTemplatesPath() const override { return m_folder.path(); }
    bool newDocumentWithTemplate(const QString &) override { return false; }
    QWidget *mainDocumentWindow() const override { return m_mainWindow; }
    void userDefaultsDidChange() override {}

    void setMainDocumentWindow(QWidget *window) { m_mainWindow = window; }
    QString folderPath() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    VLUserDefaults m_defaults;
    QPointer<QWidget> m_mainWindow;
};

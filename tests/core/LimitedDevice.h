// A write-only device with room for so many bytes, which then refuses to
// write with the error "No space left on device". What it took is kept.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

class LimitedDevice : public QIODevice
{
public:
    explicit LimitedDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (length > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= length;
        written.append(data, length);
        return length;
    }

private:
    qint64 m_room;
};

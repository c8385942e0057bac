#pragma once
// A web server for one test: it listens on 127.0.0.1 on a free port and
// answers GET requests from a table of pages and redirects, 404 for
// anything else, one
// request per connection. It counts the requests each path got, so a test
// can tell that the viewer never asked for a page.
#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace zorbly {

class LocalHttpServer : public QObject {
public:
    LocalHttpServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString &path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void addPage(const QString &path, const QByteArray &html) { m_pages.insert(path, html); }
    // Answers the path with "302 Found" to the address.
    void addRedirect(const QString &path, const QUrl &to) { m_redirects.insert(path, to); }
    int requests(const QString &path) const { return m_requests.value(path); }
    int allRequests() const {
        int sum = 0;
        for (int count : m_requests)
            sum += count;
        return sum;
    }

private:
    void serve(QTcpSocket *socket) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &request = m_partial[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
            m_partial.remove(socket);
            const QString path = words.value(1).isEmpty() ? QStringLiteral("/")
                                                          : QString::fromLatin1(words.value(1));
            ++m_requests[path];
            if (m_redirects.contains(path)) {
                socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_redirects[path].toEncoded() +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            const bool found = m_pages.contains(path);
            const QByteArray body = found ? m_pages.value(path) : QByteArray("no such page");
            socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                          QByteArray("Content-Type: text/html; charset=utf-8\r\n") +
                          "Content-Length: " + QByteArray::number(body.size()) + "\r\n" +
                          "Connection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_pages;
    QHash<QString, QUrl> m_redirects;
    QHash<QString, int> m_requests;
    QHash<QTcpSocket *, QByteArray> m_partial;
};

} // namespace zorbly

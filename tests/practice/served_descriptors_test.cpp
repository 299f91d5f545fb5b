// The served game in its own process with few descriptors: a crowd of idle connections neither
// makes it spin nor stops it answering once they are gone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// The processor time the process used so far, in clock ticks.
long cpuTicks(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLong() + fields.value(12).toLong();  // utime + stime
}

QByteArray getPage(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) return {};
    socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                         5000)) {
        return {};
    }
    return socket.readAll();
}

TEST(ServedDescriptorsTest, IdleConnectionsPastTheDescriptorLimitDoNotStopTheServer) {
    static int argc = 1;
    static char name[] = "served_descriptors_test";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    QProcess server;
    server.setChildProcessModifier([] {
        const rlimit few{48, 48};
        setrlimit(RLIMIT_NOFILE, &few);
    });
    server.start(BRISQUEL_PRACTICE, {"--serve", "0"});
    ASSERT_TRUE(server.waitForStarted(5000));
    const QRegularExpression serving("\"url\":\"http://127\\.0\\.0\\.1:(\\d+)/\"");
    QByteArray output;
    QRegularExpressionMatch match;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            output += server.readAllStandardOutput();
            match = serving.match(QString::fromUtf8(output));
            return match.hasMatch();
        },
        10000));
    const auto port = static_cast<quint16>(match.captured(1).toUInt());

    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 60; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    const long ticksBefore = cpuTicks(server.processId());
    QElapsedTimer wall;
    wall.start();
    // The server ends the first idle connections it took after its timeout; until then it has
    // nothing to do.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }, 20000));
    const double cpuMs = static_cast<double>(cpuTicks(server.processId()) - ticksBefore) * 1000.0 /
                         static_cast<double>(sysconf(_SC_CLK_TCK));
    EXPECT_LT(cpuMs, 0.25 * static_cast<double>(wall.elapsed()));

    idle.clear();
    QByteArray answer;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            answer = getPage(port);
            return answer.startsWith("HTTP/1.1 200 OK");
        },
        20000))
        << answer.left(80).toStdString();
    server.kill();
    server.waitForFinished(5000);
}

}  // namespace

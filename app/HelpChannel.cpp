// The line protocol and socket shared by the program and its help viewer.
#include "app/HelpChannel.h"

#include <unistd.h>

#include <QDir>
#include <QFile>

namespace pellix::help_channel {

QString SocketPath() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + "/pellix-help.socket";
  // Without a runtime folder, a private one keeps other users off the socket.
  const QString folder = QDir::tempPath() + "/pellix-help-" + QString::number(getuid());
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder + "/socket";
}

QByteArray EncodeLine(const QStringList& fields) {
  QStringList clean;
  for (QString field : fields) {
    field.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    clean << field;
  }
  return clean.join('\t').toUtf8() + '\n';
}

QStringList DecodeLine(const QByteArray& line) {
  QByteArray text = line;
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  return QString::fromUtf8(text).split('\t');
}

}  // namespace pellix::help_channel

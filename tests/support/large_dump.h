#pragma once
// A large firm's dump as the restore reads it: the SQL the server's client writes for a
// schema `data01` of a payroll table, then its rows, a thousand to a statement, until the
// text holds at least the given number of bytes. Any other schema it may name is none.
#include <QByteArray>

namespace tarix::test {

QByteArray largeFirmDump(qsizetype bytes);

} // namespace tarix::test

/*
 * Builds SQL text: a header and one table of 62 columns (code_emp, then 60 alternating text and
 * number columns, then rowid). INSERT statements of 1000 identical rows follow until the text
 * reaches the requested size.
 */
#include "support/large_dump.h"

namespace tarix::test {

QByteArray largeFirmDump(qsizetype bytes)
{
    constexpr int kColumns = 60;
    QByteArray sql = "SET statement_timeout = 0;\nSET client_encoding = 'UTF8';\n"
                     "SET standard_conforming_strings = on;\n"
                     "SELECT pg_catalog.set_config('search_path', '', false);\n"
                     "CREATE SCHEMA data01;\nCREATE TABLE data01.mzdy (\n    code_emp bigint";
    for (int c = 0; c < kColumns; ++c)
        sql += ",\n    s" + QByteArray::number(c) + (c % 2 ? " double precision" : " character varying(20) COLLATE tarix.sk");
    sql += ",\n    rowid bigint NOT NULL\n);\n";
    QByteArray row = "\t(1";
    for (int c = 0; c < kColumns; ++c)
        row += c % 2 ? ", 1234.56" : ", 'Ján; ''" + QByteArray::number(c) + "'''";
    row += ", 7)";
    sql.reserve(bytes + 1000 * (row.size() + 2) + 100);
    // The size is checked only between statements, so the result overshoots bytes by up to one
    // statement. A bytes no larger than the header gives the header alone.
    while (sql.size() < bytes) {
        sql += "INSERT INTO data01.mzdy VALUES\n";
        for (int r = 0; r < 1000; ++r)
            sql += row + (r < 999 ? ",\n" : ";\n");
    }
    return sql;
}

} // namespace tarix::test

#pragma once
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::database {

struct SchemaScript {
  std::string_view name;  // file name, "01_persistence.sql"
  std::string_view text;
};

// The rows of one reference table, loaded right after the script that creates it:
// a UTF-8 text of lines separated by ';' whose first line names the columns; a
// field may be quoted ("a;b", "" for a quote); an empty field is NULL.
struct SchemaData {
  std::string_view script;  // "04_masterdata.sql"
  std::string_view table;
  std::string_view text;
};

// A report definition shipped with the program, stored in table report of a new
// database (the screens print it by its code).
struct ShippedReport {
  int code;               // cdreport
  std::string_view name;  // nmreport
  std::string_view query;   // dsrelatorio: the statement the report reads
  std::string_view layout;  // dsscript: the layout template
};

// The DDL scripts of every subsystem, in the order they are applied.
const std::vector<SchemaScript>& schemaScripts();
// The reference data of the scripts, in the order it is loaded.
const std::vector<SchemaData>& schemaData();

// The report definitions shipped with the program.
const std::vector<ShippedReport>& shippedReports();

// True when a schema script creates the table (letter case ignored).
bool schemaCreatesTable(std::string_view table);

// Applies every schema script, in order, to an empty database; after each script
// its reference data; then stores the shipped report definitions, in one transaction.
void applySchema(platform::db::Connection& connection);

// Inserts the rows of one data text into its table, all in one transaction, with
// bound values. Throws DbError naming the table and line of a refused row, and
// std::invalid_argument for a malformed text.
void loadData(platform::db::Connection& connection, const SchemaData& data);

// Stores every shipped report definition whose code the database's table report
// lacks, in one transaction; a stored one (perhaps edited by the company) is kept.
// Returns how many were added. A new database gets them all; an existing one,
// at every start, those a newer program brings.
int storeShippedReports(platform::db::Connection& connection);

// The fields of one line of a data text (the parser loadData uses).
std::vector<std::string> splitDataLine(std::string_view line);

}  // namespace orvane::database

# The money records: titles, settlements, accounts, moves, advances, statement lines.
list(APPEND APP_DEPS finance_titles_orm finance_bank_orm)

# The pieces the sales documents' forms share (header pairs, the customer
# group, pages, item columns): the purchase and receipt documents stand on them.
list(APPEND SALES_VIEW_SOURCES
 )

SELECT CDORDPRODUCAO FROM ORDPRODUCAO :WHERE 
+===+
-- Report 101, the planned against the realised hours of a production order.
-- Its coded step (reports/production/impressao/impressao101horasorcadaversusrealizada.cpp)
-- builds its own two queries, the order's resource lines and its appointments
-- by equipment type; this command is not read.

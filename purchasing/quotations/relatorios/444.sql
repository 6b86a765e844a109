SELECT 1 AS NUFOLHA FROM RDB$DATABASE
+===+
-- Report 444, the blank quotation sheet ("Vazio") of the purchase quotation
-- form: one row and no data; the template prints the sheet a supplier fills in by
-- hand, numbered with the quotation the form shows (its code is the print
-- request's record code, the variable vcodigo).

SELECT CDCERTIFICADOQUALIDADE FROM CERTIFICADOQUALIDADE WHERE 1=0
+===+
-- Report 310, the quality certificate of a chemical run. Its coded step
-- (reports/production/impressao/corrida_certificado.cpp) reads the
-- certificate with its order, products and company, and the run's
-- composition; this command is not read.

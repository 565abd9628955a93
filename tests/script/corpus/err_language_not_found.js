#language Cobol

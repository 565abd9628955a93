Dim x As TNoSuchType

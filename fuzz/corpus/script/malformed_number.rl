frames x

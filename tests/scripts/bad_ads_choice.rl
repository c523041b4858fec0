# An ads command with a word it does not know is a script error.
ads reward maybe

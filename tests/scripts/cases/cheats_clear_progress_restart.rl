# Read before the first frame, so nothing this run writes is seen.
print store MONEY
print store TUTOR_STATE
print store RACE_COUNT

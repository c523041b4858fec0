# The toolkit starts in the loader's frame on the local services: the
# attribution and analytics services start, the dependency check reports,
# the ad network initialises after half a second, loads both adverts and
# shows the banner, whose first impression is paid and forwarded as
# "ad_impression".
wait 2
print events
